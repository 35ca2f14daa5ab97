// Volumes on Windows: the logical drives in the order the system lists
// them, with their type, file system, label and space; folders through
// FindFirstFileW and files opened for reading only.
#include "platform/volumes.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/windows/handle_table.h"
#include "platform/windows/wide_names.h"

namespace {

constexpr int NAME_UNITS = 1040;

// The drive roots ("C:\" ...), one after another, each ended by a NUL.
DWORD drive_strings(wchar_t* roots, DWORD capacity) {
    DWORD n = GetLogicalDriveStringsW(capacity, roots);
    return n < capacity ? n : 0;
}

const wchar_t* nth_root(const wchar_t* roots, int index) {
    for (const wchar_t* r = roots; *r; r += wcslen(r) + 1)
        if (index-- == 0) return r;
    return nullptr;
}

const char* drive_type_name(UINT type) {
    switch (type) {
    case DRIVE_REMOVABLE: return "removable";
    case DRIVE_FIXED: return "fixed";
    case DRIVE_REMOTE: return "network";
    case DRIVE_CDROM: return "optical";
    case DRIVE_RAMDISK: return "ramdisk";
    default: return "unknown";
    }
}

struct FolderState {
    HANDLE find;
    WIN32_FIND_DATAW pending;
    bool has_pending;
};

bool is_dot_entry(const wchar_t* name) {
    return !std::wcscmp(name, L".") || !std::wcscmp(name, L"..");
}

}  // namespace

int platform_volume_count() {
    wchar_t roots[2048];
    if (!drive_strings(roots, 2048)) return -1;
    int count = 0;
    for (const wchar_t* r = roots; *r; r += wcslen(r) + 1) count++;
    return count;
}

bool platform_volume(int index, VolumeInfo* out) {
    wchar_t roots[2048];
    if (index < 0 || !drive_strings(roots, 2048)) return false;
    const wchar_t* root = nth_root(roots, index);
    if (!root || !ansi_text(root, out->root, sizeof out->root)) return false;
    out->drive_type = drive_type_name(GetDriveTypeW(root));
    wchar_t label[128] = L"", file_system[32] = L"";
    out->label[0] = out->file_system[0] = 0;
    if (GetVolumeInformationW(root, label, 128, nullptr, nullptr, nullptr, file_system, 32)) {
        if (!ansi_text(label, out->label, sizeof out->label)) out->label[0] = 0;
        if (!ansi_text(file_system, out->file_system, sizeof out->file_system)) out->file_system[0] = 0;
    }
    ULARGE_INTEGER free_to_user, total;
    out->space_known = GetDiskFreeSpaceExW(root, &free_to_user, &total, nullptr) != 0;
    out->total_bytes = out->space_known ? total.QuadPart : 0;
    out->free_bytes = out->space_known ? free_to_user.QuadPart : 0;
    return true;
}

void* platform_open_directory(const char* path) {
    wchar_t pattern[NAME_UNITS];
    if (!wide_name(path, pattern, NAME_UNITS - 2)) return nullptr;
    size_t length = std::wcslen(pattern);
    if (length && pattern[length - 1] != L'\\' && pattern[length - 1] != L'/') pattern[length++] = L'\\';
    pattern[length++] = L'*';
    pattern[length] = 0;
    auto* state = new FolderState{};
    state->find = FindFirstFileW(pattern, &state->pending);
    if (state->find == INVALID_HANDLE_VALUE) {
        delete state;
        return nullptr;
    }
    state->has_pending = true;
    return state;
}

bool platform_next_entry(void* directory, DirectoryEntry* out) {
    auto* state = static_cast<FolderState*>(directory);
    for (;;) {
        if (!state->has_pending && !FindNextFileW(state->find, &state->pending)) return false;
        state->has_pending = false;
        const WIN32_FIND_DATAW& d = state->pending;
        // A name the code page cannot hold is left out: it could not be
        // named back to the system.
        if (is_dot_entry(d.cFileName) || !ansi_text(d.cFileName, out->name, sizeof out->name)) continue;
        out->is_directory = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        out->size = (static_cast<uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
        return true;
    }
}

void platform_close_directory(void* directory) {
    auto* state = static_cast<FolderState*>(directory);
    if (!state) return;
    FindClose(state->find);
    delete state;
}

// Without the backup-semantics flag a folder does not open.
int platform_open_file_read(const char* path) {
    wchar_t wide[NAME_UNITS];
    if (!wide_name(path, wide, NAME_UNITS)) return -1;
    HANDLE file = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    return handle_table_add(file, 0);
}

int64_t platform_read_file(int handle, void* buffer, size_t n) {
    HANDLE file = handle_table_get(handle, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    DWORD got = 0;
    DWORD want = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
    if (!ReadFile(file, buffer, want, &got, nullptr)) return -1;
    return got;
}

void platform_close_file(int handle) { handle_table_close(handle); }

PathKind platform_path_kind(const char* path) {
    wchar_t wide[NAME_UNITS];
    if (!wide_name(path, wide, NAME_UNITS)) return PathKind::Missing;
    DWORD attributes = GetFileAttributesW(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Directory : PathKind::File;
}

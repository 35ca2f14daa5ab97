// Opening, reading and writing files on Windows, with names in the ANSI
// code page made wide before each call. An OUTPUT file is written beside
// the file it replaces and moved over it when it is closed with commit.
#include "platform/files.h"

#include <windows.h>

#include <cwchar>

#include "platform/windows/wide_names.h"

namespace {

constexpr int NAME_UNITS = 1040;
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// An OUTPUT file being written beside the file it will replace.
struct Replacement {
    HANDLE handle;  // nullptr: entry free
    wchar_t temp[NAME_UNITS + 32];
    wchar_t target[NAME_UNITS];
};
constexpr int REPLACEMENT_SLOTS = 20;
Replacement replacements[REPLACEMENT_SLOTS];
OutputRefusal refusal = OutputRefusal::BadName;

HANDLE refuse(OutputRefusal why) {
    refusal = why;
    return INVALID_HANDLE_VALUE;
}

HANDLE handle_of(FileHandle h) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(h)); }
FileHandle file_of(HANDLE h) { return h == INVALID_HANDLE_VALUE ? NO_FILE : reinterpret_cast<intptr_t>(h); }

Replacement* find_replacement(HANDLE h) {
    for (Replacement& r : replacements)
        if (r.handle == h) return &r;
    return nullptr;
}

HANDLE open_wide(const wchar_t* name, DWORD access, DWORD disposition, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    return CreateFileW(name, access, SHARE_ALL, nullptr, disposition, attributes, nullptr);
}

// The fresh, hidden file of an OUTPUT open, in the folder of the file it
// replaces, named with a leading dot as the listings' hidden files are;
// INVALID_HANDLE_VALUE when none can be made there.
HANDLE open_replacement(const wchar_t* name) {
    Replacement* slot = find_replacement(nullptr);
    if (!slot) return refuse(OutputRefusal::NoTemporary);
    wchar_t* base = nullptr;
    DWORD n = GetFullPathNameW(name, NAME_UNITS, slot->target, &base);
    if (n == 0 || n >= NAME_UNITS || !base) return INVALID_HANDLE_VALUE;
    int folder_length = static_cast<int>(base - slot->target);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 16; attempt++) {
        std::swprintf(slot->temp, NAME_UNITS + 32, L"%.*ls.%ls.%lu-%u", folder_length, slot->target, base,
                      GetCurrentProcessId(), counter++);
        HANDLE h = open_wide(slot->temp, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN);
        if (h != INVALID_HANDLE_VALUE) {
            slot->handle = h;
            return h;
        }
        DWORD error = GetLastError();
        if (error == ERROR_PATH_NOT_FOUND) return INVALID_HANDLE_VALUE;
        if (error != ERROR_FILE_EXISTS)
            return refuse(error == ERROR_ACCESS_DENIED ? OutputRefusal::Denied : OutputRefusal::NoTemporary);
    }
    return refuse(OutputRefusal::NoTemporary);
}

HANDLE open_output(const wchar_t* name) {
    refusal = OutputRefusal::BadName;
    DWORD attributes = GetFileAttributesW(name);
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) return INVALID_HANDLE_VALUE;
    // A device (CON, NUL, a port) or a pipe is written in place.
    HANDLE existing = open_wide(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (existing != INVALID_HANDLE_VALUE) {
        if (GetFileType(existing) != FILE_TYPE_DISK) return existing;
        // Moving the new file over one name would part it from its others.
        BY_HANDLE_FILE_INFORMATION info;
        bool linked = GetFileInformationByHandle(existing, &info) && info.nNumberOfLinks > 1;
        CloseHandle(existing);
        if (linked) return refuse(OutputRefusal::Linked);
    }
    // Without the hidden file the write is refused: the old file written in
    // place could be left cut.
    return open_replacement(name);
}

}  // namespace

FileHandle open_file_for_mode(const char* name, FileMode mode) {
    wchar_t wide[NAME_UNITS];
    if (!wide_name(name, wide, NAME_UNITS)) return NO_FILE;
    HANDLE h = INVALID_HANDLE_VALUE;
    switch (mode) {
    case MODE_INPUT: h = open_wide(wide, GENERIC_READ, OPEN_EXISTING); break;
    case MODE_OUTPUT: h = open_output(wide); break;
    case MODE_APPEND:
    case MODE_RANDOM: h = open_wide(wide, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS); break;
    }
    // Without the backup-semantics flag a folder never opens.
    if (h != INVALID_HANDLE_VALUE && mode == MODE_APPEND) {
        LARGE_INTEGER zero{};
        SetFilePointerEx(h, zero, nullptr, FILE_END);
    }
    return file_of(h);
}

// Windows runs a file by its extension, so no permission bits travel.
FileHandle open_executable_output(const char* name, intptr_t) { return open_file_for_mode(name, MODE_OUTPUT); }

OutputRefusal last_output_refusal() { return refusal; }

void discard_unfinished_outputs() {
    for (Replacement& r : replacements)
        if (r.handle) DeleteFileW(r.temp);
}

bool (*file_wait_abandoned)() = nullptr;

OpenResult open_regular_file(const char* name, FileHandle* handle) {
    *handle = NO_FILE;
    wchar_t wide[NAME_UNITS];
    if (!wide_name(name, wide, NAME_UNITS)) return OpenResult::Missing;
    DWORD attributes = GetFileAttributesW(wide);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return OpenResult::NotRegular;
    HANDLE h = open_wide(wide, GENERIC_READ, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return OpenResult::Missing;
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return OpenResult::NotRegular;
    }
    *handle = file_of(h);
    return OpenResult::Opened;
}

int64_t read_file_bytes(FileHandle handle, void* buffer, int64_t n) {
    if (handle < 0 || n <= 0) return 0;
    if (n > 2147483647) n = 2147483647;
    int64_t done = 0;
    while (done < n) {
        DWORD got = 0;
        if (!ReadFile(handle_of(handle), static_cast<char*>(buffer) + done, static_cast<DWORD>(n - done), &got,
                      nullptr) || got == 0)
            break;
        done += got;
    }
    return done;
}

int64_t write_file_bytes(FileHandle handle, const void* buffer, int64_t n) {
    if (handle < 0 || n <= 0) return 0;
    if (n > 2147483647) n = 2147483647;
    int64_t done = 0;
    while (done < n) {
        DWORD put = 0;
        if (!WriteFile(handle_of(handle), static_cast<const char*>(buffer) + done, static_cast<DWORD>(n - done), &put,
                       nullptr) || put == 0)
            break;
        done += put;
    }
    return done;
}

uint64_t file_size(FileHandle handle) {
    LARGE_INTEGER size;
    if (handle < 0 || !GetFileSizeEx(handle_of(handle), &size) || size.QuadPart < 0) return 0;
    return static_cast<uint64_t>(size.QuadPart);
}

bool seek_file(FileHandle handle, int64_t offset) {
    if (handle < 0 || offset < 0) return false;
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return SetFilePointerEx(handle_of(handle), to, nullptr, FILE_BEGIN) != 0;
}

bool close_file(FileHandle handle, bool commit) {
    if (handle < 0) return true;
    HANDLE h = handle_of(handle);
    Replacement* r = find_replacement(h);
    if (!r) return CloseHandle(h) != 0;
    r->handle = nullptr;
    bool ok = commit && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    ok = ok && MoveFileExW(r->temp, r->target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(r->temp);
    return ok || !commit;
}

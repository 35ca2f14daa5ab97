// Folders, renames and deletions, and sorted folder listings, on Windows.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/files.h"
#include "platform/windows/wide_names.h"

namespace {

constexpr int NAME_UNITS = 1040;

bool with_wide(const char* name, wchar_t* wide) { return wide_name(name, wide, NAME_UNITS); }

struct FolderState {
    std::vector<FolderEntry> entries;
    size_t next;
};

// Names in the order of a case-blind comparison, as the system's own
// listings show them.
bool listed_before(const FolderEntry& a, const FolderEntry& b) {
    int c = _stricmp(a.name, b.name);
    return c != 0 ? c < 0 : std::strcmp(a.name, b.name) < 0;
}

// The final path of an existing file or folder (links resolved, the
// name's case as stored), without the "\\?\" prefix of the call's answer.
bool final_path(const wchar_t* name, wchar_t* out, DWORD size) {
    HANDLE h = CreateFileW(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    wchar_t full[NAME_UNITS];
    DWORD n = GetFinalPathNameByHandleW(h, full, NAME_UNITS, FILE_NAME_NORMALIZED);
    CloseHandle(h);
    if (n == 0 || n >= NAME_UNITS) return false;
    const wchar_t* start = full;
    if (!std::wcsncmp(full, L"\\\\?\\UNC\\", 8)) {
        start = full + 6;  // "\\?\UNC\server" becomes "\\server"
        full[6] = L'\\';
    } else if (!std::wcsncmp(full, L"\\\\?\\", 4)) {
        start = full + 4;
    }
    if (std::wcslen(start) >= size) return false;
    std::wcscpy(out, start);
    return true;
}

}  // namespace

// Device names (LPT1, PRN, CON ...) stand for devices even with an
// extension, except in a name with the \\?\ prefix.
bool literal_file_name(const char* name, char* out, size_t size) {
    int limit = size <= 0x7FFFFFFF ? static_cast<int>(size) : 0x7FFFFFFF;
    if (!name[0] || std::strpbrk(name, "\\/:")) return std::snprintf(out, size, "%s", name) < limit;
    wchar_t folder[NAME_UNITS];
    DWORD n = GetCurrentDirectoryW(NAME_UNITS, folder);
    if (n == 0 || n >= NAME_UNITS) return false;
    char text[NAME_UNITS * 2];
    if (!ansi_text(folder, text, sizeof text)) return false;
    size_t length = std::strlen(text);
    const char* separator = length && text[length - 1] == '\\' ? "" : "\\";
    // A folder that already has the prefix, or a network folder, keeps its form.
    const char* prefix = std::strncmp(text, "\\\\", 2) == 0 ? "" : "\\\\?\\";
    return std::snprintf(out, size, "%s%s%s%s", prefix, text, separator, name) < limit;
}

bool full_file_name(const char* name, char* out, size_t size) {
    wchar_t wide[NAME_UNITS], absolute[NAME_UNITS], resolved[NAME_UNITS];
    if (!with_wide(name, wide)) return false;
    wchar_t* base = nullptr;
    DWORD n = GetFullPathNameW(wide, NAME_UNITS, absolute, &base);
    if (n == 0 || n >= NAME_UNITS || !base) return false;
    if (!final_path(absolute, resolved, NAME_UNITS)) {
        // Not there yet: the folder resolved, and the name in it.
        wchar_t name_part[NAME_UNITS];
        std::wcscpy(name_part, base);
        *base = 0;
        if (!final_path(absolute, resolved, NAME_UNITS)) return false;
        size_t length = std::wcslen(resolved);
        bool separator = length && resolved[length - 1] != L'\\';
        if (length + separator + std::wcslen(name_part) >= NAME_UNITS) return false;
        if (separator) std::wcscat(resolved, L"\\");
        std::wcscat(resolved, name_part);
    }
    return size <= 0x7FFFFFFF && ansi_text(resolved, out, static_cast<int>(size));
}

bool delete_file(const char* name) {
    wchar_t wide[NAME_UNITS];
    if (!with_wide(name, wide)) return false;
    DWORD attributes = GetFileAttributesW(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    return DeleteFileW(wide) != 0;
}

// MoveFileW refuses to replace an existing name.
bool rename_file(const char* old_name, const char* new_name) {
    wchar_t from[NAME_UNITS], to[NAME_UNITS];
    return with_wide(old_name, from) && with_wide(new_name, to) && MoveFileW(from, to) != 0;
}

bool change_folder(const char* path) {
    wchar_t wide[NAME_UNITS];
    return with_wide(path, wide) && SetCurrentDirectoryW(wide) != 0;
}

bool make_folder(const char* path) {
    wchar_t wide[NAME_UNITS];
    return with_wide(path, wide) && CreateDirectoryW(wide, nullptr) != 0;
}

bool remove_folder(const char* path) {
    wchar_t wide[NAME_UNITS];
    return with_wide(path, wide) && RemoveDirectoryW(wide) != 0;
}

bool open_folder(const char* path, FolderSearch* search) {
    search->state = nullptr;
    wchar_t pattern[NAME_UNITS];
    if (!path[0]) std::wcscpy(pattern, L".");
    else if (!wide_name(path, pattern, NAME_UNITS - 2)) return false;
    size_t length = std::wcslen(pattern);
    if (pattern[length - 1] != L'\\' && pattern[length - 1] != L'/') pattern[length++] = L'\\';
    pattern[length++] = L'*';
    pattern[length] = 0;
    WIN32_FIND_DATAW d;
    HANDLE find = FindFirstFileW(pattern, &d);
    if (find == INVALID_HANDLE_VALUE) return false;
    auto* s = new FolderState{{}, 0};
    do {
        if (!std::wcscmp(d.cFileName, L".") || !std::wcscmp(d.cFileName, L"..")) continue;
        FolderEntry e{};
        // A name the code page cannot hold could not be named back: left out.
        if (!ansi_text(d.cFileName, e.name, sizeof e.name)) continue;
        e.is_folder = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        e.is_link = (d.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        s->entries.push_back(e);
    } while (FindNextFileW(find, &d));
    FindClose(find);
    std::sort(s->entries.begin(), s->entries.end(), listed_before);
    search->state = s;
    return true;
}

bool next_folder_entry(FolderSearch* search, FolderEntry* entry) {
    auto* s = static_cast<FolderState*>(search->state);
    if (!s || s->next >= s->entries.size()) return false;
    *entry = s->entries[s->next++];
    return true;
}

void close_folder(FolderSearch* search) {
    delete static_cast<FolderState*>(search->state);
    search->state = nullptr;
}

// Folders, renames and deletions, and sorted folder listings, on Linux and
// other POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/posix_system_name.h"

namespace {

bool system_full_name(const char* name, char* out, size_t size) {
    char resolved[PATH_MAX];
    if (realpath(name, resolved)) return std::snprintf(out, size, "%s", resolved) < static_cast<int>(size);
    // Not there yet: the folder resolved, and the name in it.
    const char* slash = std::strrchr(name, '/');
    char folder[PATH_MAX];
    if (!slash) std::strcpy(folder, ".");
    else if (std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(slash - name + (slash == name)), name) >=
             static_cast<int>(sizeof folder))
        return false;
    if (!realpath(folder, resolved)) return false;
    const char* base = slash ? slash + 1 : name;
    const char* separator = std::strcmp(resolved, "/") == 0 ? "" : "/";
    return std::snprintf(out, size, "%s%s%s", resolved, separator, base) < static_cast<int>(size);
}

}  // namespace

bool literal_file_name(const char* name, char* out, size_t size) {
    return std::snprintf(out, size, "%s", name) < static_cast<int>(size);
}

bool full_file_name(const char* language_name, char* out, size_t size) {
    SystemName system(language_name);
    char full[PATH_MAX * 2];
    return system.text[0] && system_full_name(system.text, full, sizeof full) && name_from_utf8(full, out, size, 0);
}

bool delete_file(const char* language_name) {
    SystemName system(language_name);
    const char* name = system.text;
    struct stat st;
    if (!name[0] || lstat(name, &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return unlink(name) == 0;
}

bool rename_file(const char* language_old, const char* language_new) {
    SystemName system_old(language_old), system_new(language_new);
    const char *old_name = system_old.text, *new_name = system_new.text;
    if (!old_name[0] || !new_name[0]) return false;
    if (renameat2(AT_FDCWD, old_name, AT_FDCWD, new_name, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: look first.
    struct stat st;
    if (lstat(new_name, &st) == 0) return false;
    return rename(old_name, new_name) == 0;
}

bool change_folder(const char* path) {
    SystemName system(path);
    return system.text[0] && chdir(system.text) == 0;
}

bool make_folder(const char* path) {
    SystemName system(path);
    return system.text[0] && mkdir(system.text, 0777) == 0;
}

bool remove_folder(const char* path) {
    SystemName system(path);
    return system.text[0] && rmdir(system.text) == 0;
}

namespace {

struct FolderState {
    std::vector<FolderEntry> entries;
    size_t next;
};

// Names in the order of a case-blind comparison, as the folders of the
// classic systems list them, rather than in the order of the directory's
// hash table.
bool listed_before(const FolderEntry& a, const FolderEntry& b) {
    int c = strcasecmp(a.name, b.name);
    return c != 0 ? c < 0 : std::strcmp(a.name, b.name) < 0;
}

// A name the code page cannot show is listed with "?" for what it lacks.
bool describe_entry(const char* folder, const char* name, FolderEntry* entry) {
    if (!name_from_utf8(name, entry->name, sizeof entry->name, '?')) return false;
    char full[PATH_MAX * 3];
    size_t n = std::strlen(folder);
    const char* separator = n && folder[n - 1] != '/' ? "/" : "";
    if (std::snprintf(full, sizeof full, "%s%s%s", folder, separator, name) >= static_cast<int>(sizeof full))
        return false;
    struct stat st;
    entry->is_link = lstat(full, &st) == 0 && S_ISLNK(st.st_mode);
    entry->is_folder = stat(full, &st) == 0 && S_ISDIR(st.st_mode);
    return true;
}

}  // namespace

bool open_folder(const char* language_path, FolderSearch* search) {
    search->state = nullptr;
    SystemName system(language_path);
    const char* path = system.text;
    if (language_path[0] && !path[0]) return false;
    DIR* dir = opendir(path[0] ? path : ".");
    if (!dir) return false;
    FolderState* s = new FolderState;
    s->next = 0;
    while (dirent* d = readdir(dir)) {
        if (!std::strcmp(d->d_name, ".") || !std::strcmp(d->d_name, "..")) continue;
        s->entries.emplace_back();
        if (!describe_entry(path, d->d_name, &s->entries.back())) s->entries.pop_back();
    }
    closedir(dir);
    std::sort(s->entries.begin(), s->entries.end(), listed_before);
    search->state = s;
    return true;
}

bool next_folder_entry(FolderSearch* search, FolderEntry* entry) {
    FolderState* s = static_cast<FolderState*>(search->state);
    if (!s || s->next >= s->entries.size()) return false;
    *entry = s->entries[s->next++];
    return true;
}

void close_folder(FolderSearch* search) {
    delete static_cast<FolderState*>(search->state);
    search->state = nullptr;
}

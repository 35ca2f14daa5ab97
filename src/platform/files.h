// File and folder primitives of the operating-system layer. Names are byte
// strings as the language holds them; an empty name always fails.
#pragma once
#include <cstddef>
#include <cstdint>

using FileHandle = int64_t;
constexpr FileHandle NO_FILE = -1;

enum FileMode : uint8_t {
    MODE_INPUT = 0,   // read; the file must exist
    MODE_OUTPUT = 1,  // write a new file that replaces the old one at close
    MODE_APPEND = 2,  // read and write, created if missing, positioned at the end
    MODE_RANDOM = 3,  // read and write, created if missing
};

// Opens a file in a mode, or NO_FILE. A folder is never opened. OUTPUT
// writes to a fresh hidden file beside the named one; close_file with
// commit puts it in place of the old file only then, so a failed write
// never leaves a cut file behind. When no such file can be made the open
// fails rather than write the old file in place. (A device or pipe is
// written directly.)
FileHandle open_file_for_mode(const char* name, FileMode mode);
// OUTPUT for a new executable: the file gets the permission bits of the
// executable model (a descriptor or handle), and a pipe is refused.
FileHandle open_executable_output(const char* name, intptr_t model);

// Why the last OUTPUT open failed: the name itself (a missing folder, a
// folder, a read-only file), the folder's permissions, the hidden file
// that protects the old one (no free inode, no room, a name too long for
// it), or a file with more than one name.
enum class OutputRefusal : uint8_t { BadName, Denied, NoTemporary, Linked };
OutputRefusal last_output_refusal();
// Removes the hidden files of OUTPUT writes still open, when the process
// must end without closing them.
void discard_unfinished_outputs();

// Asked while a read or a write waits on a pipe or a device; true gives up
// (fewer bytes are moved). The interpreter sets it to its break poll.
extern bool (*file_wait_abandoned)();

enum class OpenResult { Opened, Missing, NotRegular };
// Opens an existing regular file for reading; never waits on a pipe.
OpenResult open_regular_file(const char* name, FileHandle* handle);

// Bytes moved; 0 with no handle, n <= 0 or on failure. Never negative.
int64_t read_file_bytes(FileHandle handle, void* buffer, int64_t n);
int64_t write_file_bytes(FileHandle handle, const void* buffer, int64_t n);
uint64_t file_size(FileHandle handle);
// Moves the file position to offset bytes from the start.
bool seek_file(FileHandle handle, int64_t offset);
// Closes the handle. A replacing OUTPUT file is flushed to the disk and put
// in place with commit, or thrown away without it (the old file stays).
// False when any of that failed.
bool close_file(FileHandle handle, bool commit);

// The absolute name of a file, links resolved, whether the file exists yet
// or not (its folder must); two names of one file give the same text. False
// when the folder is missing or the result does not fit in size bytes.
bool full_file_name(const char* name, char* out, size_t size);
// A name that always means a file, never a device: on Windows a bare name
// (no folder) becomes a \\?\ name in the current folder, so that LPT1.TXT
// is a file there; elsewhere the name as it is. False when it does not fit.
bool literal_file_name(const char* name, char* out, size_t size);

bool delete_file(const char* name);
// Renames a file or folder; fails when the new name exists.
bool rename_file(const char* old_name, const char* new_name);
bool change_folder(const char* path);
bool make_folder(const char* path);
bool remove_folder(const char* path);

// A folder search: the entries without "." and "..", sorted by name
// without regard to case.
struct FolderEntry {
    char name[256];
    bool is_folder;
    bool is_link;  // a symbolic link (never descended into)
};
struct FolderSearch {
    void* state;
};
bool open_folder(const char* path, FolderSearch* search);
bool next_folder_entry(FolderSearch* search, FolderEntry* entry);
void close_folder(FolderSearch* search);

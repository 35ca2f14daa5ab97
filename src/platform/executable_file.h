// The files of stand-alone executables: the running executable read in
// place, and a new executable written through the protected write of OUTPUT
// files, so a failure or a kill leaves the old file (or none) behind.
#pragma once
#include <cstddef>
#include <cstdint>

struct ExecutableFile {
    intptr_t handle;  // the system's descriptor or handle; -1: none
};

// The running executable, opened for reading; handle -1 when it cannot be.
ExecutableFile open_own_executable();
// Makes open_own_executable read the named file instead (the fuzz harness
// of packed programs); the name must stay valid.
void read_as_own_executable(const char* name);
// Starts the file that will replace name, with the permission bits of
// model so that it can be started; handle -1 when it cannot be made
// (last_output_refusal of platform/files.h says why).
ExecutableFile create_executable_file(const char* name, ExecutableFile model);
// Puts the new file in place of the old (commit) or throws it away; false
// when committing failed.
bool finish_executable_file(ExecutableFile& file, bool commit);
// False when the system reports that what was written did not all arrive.
bool close_executable_file(ExecutableFile& file);

bool executable_file_size(ExecutableFile file, uint64_t* size);
bool executable_file_seek(ExecutableFile file, uint64_t offset);
// One read of at most n bytes: the count read, 0 at the end, -1 on failure.
int64_t executable_file_read(ExecutableFile file, void* buffer, size_t n);
// One write of at most n bytes: the count written, -1 on failure.
int64_t executable_file_write(ExecutableFile file, const void* buffer, size_t n);

// Move exactly n bytes in pieces of at most 16384; a failed call or one that
// moves nothing is a failure. n = 0 succeeds at once.
bool read_exact(ExecutableFile file, void* buffer, uint64_t n);
bool write_exact(ExecutableFile file, const void* buffer, uint64_t n);

// The protected write of OUTPUT files, shared by the POSIX file calls.
#pragma once
#include "platform/files.h"

// Opens name for OUTPUT as open_file_for_mode does; permissions (or -1: the
// old file's, else the default) are the new file's mode bits. A pipe is
// refused with refuse_pipes. -1 on failure, with last_output_refusal set.
int open_protected_output(const char* name, int permissions, bool refuse_pipes);
// Puts a protected file in place (commit) or throws it away, and closes it;
// *was_protected false (and nothing done) for any other descriptor.
bool close_protected_output(int fd, bool commit, bool* was_protected);

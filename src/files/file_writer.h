// Whole-file writes (SAVE, BSAVE) through a 512-byte buffer. The file is
// written beside the old one and put in its place only when every byte has
// reached the disk; any failure leaves the old file as it was.
#pragma once
#include <cstdint>

#include "platform/files.h"

struct FileWriter {
    FileHandle handle;
    uint8_t buffer[512];
    int32_t waiting;
    bool failed;
};

// False after "File already open" (a channel holds the file, and would put
// its own copy in place later) or the message of raise_output_refusal.
bool begin_file(FileWriter* w, const char* name);
void put_bytes(FileWriter* w, const void* bytes, uint64_t n);
// Completes the file; false (nothing replaced) when a write failed.
bool finish_file(FileWriter* w);

// The error of a failed OUTPUT open: "Bad file name", "Permission denied"
// (the folder may not be written), "Disk I/O error" (no hidden file can be
// made beside the old one) or "Path/File access error" (a file with more
// than one name, which would lose its other names).
void raise_output_refusal();

// The fifteen numbered file channels and the byte operations through which
// the statements reach them.
#pragma once
#include <cstdint>

#include "platform/files.h"
#include "program/token.h"

constexpr int CHANNEL_COUNT = 15;
constexpr int CHANNEL_BUFFER = 512;
constexpr int MAX_RECORD_LENGTH = 32767;
constexpr int DEFAULT_RECORD_LENGTH = 128;
constexpr int FULL_NAME_SIZE = 4096;

struct FileChannel {
    FileHandle handle = NO_FILE;  // NO_FILE: closed
    FileMode mode = MODE_INPUT;
    uint8_t buffer[CHANNEL_BUFFER] = {};  // sequential transfers
    int32_t count = 0;   // INPUT: valid bytes in buffer; RANDOM: valid bytes of the record
    int32_t pos = 0;     // next byte to read, bytes waiting to be written, or record index
    uint64_t byte_count = 0;  // sequential: bytes moved since OPEN; RANDOM: last record number
    int32_t column = 0;  // output column kept by the PRINT family
    uint16_t record_length = 0;
    uint32_t current_record = 0;
    uint8_t at_end = 0;
    uint8_t* record_buffer = nullptr;
    bool write_failed = false;  // a write was lost: the file is not put in place at close
    uint32_t refills = 0;  // buffer refills, counted for the break poll
    char full_name[FULL_NAME_SIZE] = {};  // the file's absolute name; empty when unknown
};

extern FileChannel channels[CHANNEL_COUNT];

inline bool channel_open(const FileChannel* c) { return c->handle != NO_FILE; }
inline bool channel_readable(const FileChannel* c) {
    return c->mode == MODE_INPUT || c->mode == MODE_RANDOM;
}

// [#]n as a channel; nullptr after an error. must_be_open: a closed channel
// is "Bad file number".
FileChannel* resolve_channel(Token*& cursor, bool must_be_open);
// The head of PRINT # and WRITE #: makes the channel the output target.
void select_output_channel(Token*& cursor);
FileChannel* resolve_random_channel(Token*& cursor);
// An open channel that can be read (INPUT or RANDOM), else "Bad file mode".
FileChannel* resolve_input_channel(Token*& cursor);

// The open channel, other than except, that holds the file of that
// absolute name (full_file_name); nullptr when none does.
FileChannel* channel_holding(const char* full_name, const FileChannel* except);
// "File already open" when a channel holds the named file; KILL and NAME
// leave such a file alone, as its channel goes on using it.
bool refuse_file_in_use(const char* name);

// The next byte without consuming it, or -1 at the end (or after Esc broke
// an endless read, with "Break" raised).
int channel_peek_byte(FileChannel* c);
// The break poll of reads and writes that wait on a pipe or a device, and
// of long reads: Esc raises "Break" and gives up.
bool break_ends_wait();
inline void channel_consume_byte(FileChannel* c) {
    c->pos++;
    c->byte_count++;
}
void channel_write_byte(FileChannel* c, uint8_t b);
void flush_channel(FileChannel* c);
void close_channel(FileChannel* c);
void close_all_channels();
// [, record] after GET # and PUT #: 1 to 16777215, else the next record.
uint32_t record_number_argument(FileChannel* c, Token*& cursor);

// Reading program text files into the store. A file is a sequence of text
// lines ending in CR LF, LF or a lone CR; each holds a line number, at most
// one space, and the statement text. Empty lines and lines of only spaces
// and tabs are skipped, and a byte 0x1A ends the file, as in the many
// published program files that carry that old end-of-file mark.
#include "files/program_files.h"

#include <cstdio>
#include <cstring>

#include "exec/error_state.h"
#include "files/channels.h"
#include "files/tokenised_program.h"
#include "program/line_batch.h"
#include "files/file_names.h"
#include "interp/key_queue.h"
#include "program/dialect.h"
#include "program/program_store.h"

namespace {

constexpr size_t LINE_LIMIT = 299;
constexpr int END_OF_FILE_MARK = 0x1A;
constexpr uint32_t REFILLS_PER_BREAK_POLL = 16;
// The classic interpreter's programs lived in 64 KB; a file may carry a
// little more after its end.
constexpr size_t TOKENISED_PROGRAM_LIMIT = 131072;

struct ProgramReader {
    FileHandle handle;
    uint8_t buffer[512];
    int64_t count, pos;
    uint32_t refills;
    bool ended;
};

// The next byte, or -1 at the end of the file, at its end mark or on Esc.
int next_byte(ProgramReader* r) {
    if (r->ended) return -1;
    if (r->pos >= r->count) {
        if (++r->refills % REFILLS_PER_BREAK_POLL == 0 && break_ends_wait()) {
            r->ended = true;
            return -1;
        }
        r->count = read_file_bytes(r->handle, r->buffer, sizeof r->buffer);
        r->pos = 0;
    }
    int b = r->pos < r->count ? r->buffer[r->pos++] : -1;
    if (b < 0 || b == END_OF_FILE_MARK) r->ended = true;
    return r->ended ? -1 : b;
}

bool is_blank_line(const char* line, const char* end) {
    while (line < end && (*line == ' ' || *line == '\t')) line++;
    return line == end;
}

// One line of a program file: number, one optional space, text. The text
// is taken byte for byte, a NUL byte included. A batched line is stored
// with the others when the batch ends.
bool store_file_line(const char* line, size_t length, bool batched) {
    const char* end = line + length;
    if (is_blank_line(line, end)) return true;
    while (*line == ' ') line++;
    if (*line < '0' || *line > '9') { raise_error("Direct statement in file"); return false; }
    uint64_t number = 0;
    for (; line < end && *line >= '0' && *line <= '9'; line++) {
        number = number * 10 + static_cast<uint64_t>(*line - '0');
        if (number > LAST_LINE_NUMBER) { raise_error("Line number too large"); return false; }
    }
    if (line < end && *line == ' ') line++;
    uint32_t text_length = static_cast<uint32_t>(end - line);
    if (batched) return add_to_line_batch(static_cast<uint32_t>(number), line, text_length);
    store_line(static_cast<uint32_t>(number), line, text_length);
    return !error_state.error_pending;
}

// Hands each line of the file to take, until take returns false; false
// when an error stopped the reading.
template <typename Take>
bool for_each_file_line(ProgramReader& r, Take take) {
    char line[LINE_LIMIT];
    size_t length = 0;
    bool after_cr = false;
    for (int c; (c = next_byte(&r)) >= 0;) {
        if (c == '\n' && after_cr) { after_cr = false; continue; }
        after_cr = c == '\r';
        if (c == '\r' || c == '\n') {
            if (!take(line, length)) return !error_state.error_pending;
            length = 0;
        } else if (length < LINE_LIMIT) {
            line[length++] = static_cast<char>(c);
        }
    }
    return !error_state.error_pending && take(line, length) && !error_state.error_pending;
}

}  // namespace

bool report_program_open(OpenResult result) {
    if (result == OpenResult::Missing) raise_error("File not found");
    if (result == OpenResult::NotRegular) raise_error("Bad file mode");
    return result == OpenResult::Opened;
}

bool open_program_file(const char* name, FileHandle* handle) {
    return report_program_open(open_regular_file(name, handle));
}

namespace {

// A reader with the file's first piece already read, so that its first
// byte can tell a classic binary program from a text.
ProgramReader start_reading(FileHandle handle) {
    ProgramReader r = {handle, {}, 0, 0, 0, false};
    r.count = read_file_bytes(handle, r.buffer, sizeof r.buffer);
    if (r.count < 0) r.count = 0;
    return r;
}

bool is_tokenised(const ProgramReader& r) {
    return r.count > 0 && (r.buffer[0] == TOKENISED_FILE || r.buffer[0] == PROTECTED_FILE);
}

// A program in the classic binary forms: the whole file, deciphered when
// protected, then its lines as text.
bool store_detokenised_line(void* batched, uint32_t number, const char* text) {
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    if (*static_cast<bool*>(batched)) return add_to_line_batch(number, text, length);
    store_line(number, text, length);
    return !error_state.error_pending;
}

bool read_tokenised_program(ProgramReader& r, bool batched) {
    static uint8_t bytes[TOKENISED_PROGRAM_LIMIT];
    size_t count = static_cast<size_t>(r.count - 1);
    std::memcpy(bytes, r.buffer + 1, count);
    for (int64_t n; count < sizeof bytes && (n = read_file_bytes(r.handle, bytes + count, sizeof bytes - count)) > 0;)
        count += static_cast<size_t>(n);
    if (r.buffer[0] == PROTECTED_FILE) unprotect_program(bytes, count);
    if (!detokenise_program(bytes, count, store_detokenised_line, &batched) && !error_state.error_pending)
        raise_error("Bad file mode");
    return !error_state.error_pending;
}

}  // namespace

// Into an empty program the lines go as one batch, stored in line order at
// the end, also when a line failed: those before it stay, as they would
// have one by one.
bool read_program_lines(FileHandle handle) {
    bool batched = program_store.line_count == 0;
    if (batched) begin_line_batch();
    ProgramReader r = start_reading(handle);
    bool ok = is_tokenised(r) ? read_tokenised_program(r, batched)
                              : for_each_file_line(r, [batched](const char* line, size_t length) {
                                    return store_file_line(line, length, batched);
                                });
    if (batched) end_line_batch();
    return ok;
}

bool file_holds_program(FileHandle handle) {
    auto look = [](const char* line, size_t length) {
        if (is_blank_line(line, line + length)) return true;
        while (*line == ' ') line++;
        if (*line >= '0' && *line <= '9') return false;  // seen enough
        raise_error("Direct statement in file");
        return false;
    };
    ProgramReader r = start_reading(handle);
    if (!is_tokenised(r)) for_each_file_line(r, look);
    return !error_state.error_pending && seek_file(handle, 0);
}

bool load_program_file(const char* name, bool merge) {
    FileHandle handle;
    // The classic dialect's MERGE and CHAIN add the extension as LOAD does.
    char with_extension[NAME_LIMIT + 1 + 4];
    if (classic_mode) {
        std::snprintf(with_extension, sizeof with_extension, "%.*s", static_cast<int>(NAME_LIMIT), name);
        if (!open_load_file(with_extension, &handle)) return false;
    } else if (!open_program_file(name, &handle)) {
        return false;
    }
    if (!merge) clear_program();
    bool ok = read_program_lines(handle);
    close_file(handle, false);
    return ok;
}

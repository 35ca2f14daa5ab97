// Reading program text files into the store. A file is a sequence of text
// lines ending in CR LF, LF or a lone CR; each holds a line number, at most
// one space, and the statement text. Empty lines and lines of only spaces
// and tabs are skipped, and a byte 0x1A ends the file, as in the many
// published program files that carry that old end-of-file mark.
#include "files/program_files.h"

#include <cstdio>
#include <cstring>

#include "exec/error_state.h"
#include "files/file_names.h"
#include "interp/key_queue.h"
#include "program/dialect.h"
#include "program/program_store.h"

namespace {

constexpr size_t LINE_LIMIT = 299;
constexpr int END_OF_FILE_MARK = 0x1A;
constexpr uint32_t REFILLS_PER_BREAK_POLL = 16;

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
        if (++r->refills % REFILLS_PER_BREAK_POLL == 0 && poll_break()) {
            raise_error("Break");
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

bool is_blank_line(const char* line) {
    while (*line == ' ' || *line == '\t') line++;
    return *line == 0;
}

// One line of a program file: number, one optional space, text.
bool store_file_line(const char* line) {
    if (is_blank_line(line)) return true;
    while (*line == ' ') line++;
    if (*line < '0' || *line > '9') { raise_error("Direct statement in file"); return false; }
    uint64_t number = 0;
    for (; *line >= '0' && *line <= '9'; line++) {
        number = number * 10 + static_cast<uint64_t>(*line - '0');
        if (number > LAST_LINE_NUMBER) { raise_error("Line number too large"); return false; }
    }
    if (*line == ' ') line++;
    store_line(static_cast<uint32_t>(number), line, static_cast<uint32_t>(std::strlen(line)));
    return !error_state.error_pending;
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

bool read_program_lines(FileHandle handle) {
    ProgramReader r = {handle, {}, 0, 0, 0, false};
    char line[LINE_LIMIT + 1];
    size_t length = 0;
    bool after_cr = false;
    for (int c; (c = next_byte(&r)) >= 0;) {
        if (c == '\n' && after_cr) { after_cr = false; continue; }
        after_cr = c == '\r';
        if (c == '\r' || c == '\n') {
            line[length] = 0;
            if (!store_file_line(line)) return false;
            length = 0;
        } else if (length < LINE_LIMIT) {
            line[length++] = static_cast<char>(c);
        }
    }
    line[length] = 0;
    return !error_state.error_pending && store_file_line(line);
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

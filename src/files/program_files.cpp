// LOAD, SAVE and MERGE. A program file is a sequence of text lines ending
// in CR LF, LF or a lone CR; each holds a line number, at most one space,
// and the statement text. COMMON lists arrive with the rest of the file
// statements; until then there is no COMMON list to clear.
#include "files/program_files.h"

#include <cstdio>
#include <cstring>

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "interp/interpreter.h"
#include "program/program_store.h"

void close_all_channels();

void clear_common_list() {}

bool name_argument(Token*& cursor, char* name) {
    Value v;
    evaluate(cursor, v, 1);
    if (error_state.error_pending) return false;
    if (v.type != VT_STRING) { raise_error("Type mismatch"); return false; }
    size_t n = v.length < NAME_LIMIT ? v.length : NAME_LIMIT;
    std::memcpy(name, v.text, n);
    name[n] = 0;
    return true;
}

namespace {

constexpr size_t LINE_LIMIT = 299;

// One line of a program file: number, one optional space, text.
bool store_file_line(const char* line) {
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

// Splits the file into lines (CR LF, LF or CR) and stores each non-empty one.
bool read_program_lines(FILE* f) {
    char line[LINE_LIMIT + 1];
    size_t length = 0;
    bool after_cr = false;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == '\n' && after_cr) { after_cr = false; continue; }
        after_cr = c == '\r';
        if (c == '\r' || c == '\n') {
            line[length] = 0;
            if (length && !store_file_line(line)) return false;
            length = 0;
        } else if (length < LINE_LIMIT) {
            line[length++] = static_cast<char>(c);
        }
    }
    line[length] = 0;
    return length == 0 || store_file_line(line);
}

}  // namespace

bool add_default_extension(char* name, const char* extension) {
    const char* base = name;
    for (const char* p = name; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
    if (std::strchr(base, '.')) return true;
    if (std::strlen(name) >= 124) { raise_error("Bad file name"); return false; }
    std::strcat(name, extension);
    return true;
}

bool load_program_file(const char* name, bool merge) {
    FILE* f = name[0] ? std::fopen(name, "rb") : nullptr;
    if (!f) { raise_error("File not found"); return false; }
    if (!merge) clear_program();
    bool ok = read_program_lines(f);
    std::fclose(f);
    return ok;
}

void stmt_load(Token*& cursor) {
    cursor++;
    char name[NAME_LIMIT + 1 + 4];
    if (!name_argument(cursor, name) || !add_default_extension(name, ".bas")) return;
    FILE* f = std::fopen(name, "rb");
    if (!f) { raise_error("File not found"); return; }
    close_all_channels();
    clear_variables();
    clear_program();
    bool ok = read_program_lines(f);
    std::fclose(f);
    if (ok) run_state.run_halted = true;
}

void stmt_save(Token*& cursor) {
    cursor++;
    char name[NAME_LIMIT + 1];
    if (!name_argument(cursor, name)) return;
    if (cursor->kind == ',') {
        cursor++;
        if (is_ident(cursor, "A")) cursor++;
    }
    FILE* f = name[0] ? std::fopen(name, "wb") : nullptr;
    if (!f) { raise_error("Bad file name"); return; }
    for (uint32_t i = 0; i < program_store.line_count; i++) {
        const ProgramLine* line = line_index[i].record;
        std::fprintf(f, "%u %s\r\n", line->number, line->text);
    }
    std::fclose(f);
}

void stmt_merge(Token*& cursor) {
    if (run_state.program_running) { raise_error("Illegal direct"); return; }
    cursor++;
    char name[NAME_LIMIT + 1];
    if (name_argument(cursor, name)) load_program_file(name, true);
}

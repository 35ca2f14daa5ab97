// OPEN in its three forms, and CLOSE.
#include <cctype>
#include <cstring>

#include "eval/arguments.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "files/channels.h"
#include "files/file_names.h"
#include "files/file_writer.h"
#include "files/file_statements.h"

namespace {

// One record buffer per channel number for the life of the process, so
// that FIELD variables may keep pointing into them.
uint8_t record_buffers[CHANNEL_COUNT][MAX_RECORD_LENGTH];

struct OpenRequest {
    FileMode mode;
    FileChannel* channel;
    char name[NAME_LIMIT + 1];
    int64_t record_length;
};

bool record_length_argument(Token*& cursor, OpenRequest* r) {
    r->record_length = evaluate_integer(cursor);
    if (error_state.error_pending) return false;
    if (r->record_length < 1 || r->record_length > MAX_RECORD_LENGTH) {
        raise_error("Bad record length");
        return false;
    }
    return true;
}

// LEN = reclen after a RANDOM channel of the FOR and AS forms.
bool optional_len_clause(Token*& cursor, OpenRequest* r) {
    if (r->mode != MODE_RANDOM || !is_ident(cursor, "LEN")) return true;
    cursor++;
    if (cursor->kind != '=') { raise_error("Expected ="); return false; }
    cursor++;
    return record_length_argument(cursor, r);
}

// OPEN mode$, [#]n, file$ [, reclen]
bool parse_mode_letter_form(Token*& cursor, const Value& mode, OpenRequest* r) {
    char letter = mode.length ? static_cast<char>(std::toupper(static_cast<unsigned char>(mode.text[0]))) : 0;
    const char* letters = "IOAR";
    const char* found = letter ? std::strchr(letters, letter) : nullptr;
    if (!found) { raise_error("Bad file mode"); return false; }
    r->mode = static_cast<FileMode>(found - letters);
    cursor++;  // the ','
    r->channel = resolve_channel(cursor, false);
    if (!r->channel) return false;
    if (cursor->kind != ',') { raise_error("Expected ,"); return false; }
    cursor++;
    if (!name_argument(cursor, r->name, NAME_LIMIT)) return false;
    if (r->mode == MODE_RANDOM && cursor->kind == ',') {
        cursor++;
        return record_length_argument(cursor, r);
    }
    return true;
}

bool keyword_mode(const Token* t, FileMode* mode) {
    if (t->kind == KW_INPUT) *mode = MODE_INPUT;
    else if (t->kind == KW_OUTPUT) *mode = MODE_OUTPUT;
    else if (t->kind == KW_APPEND) *mode = MODE_APPEND;
    else if (is_ident(t, "RANDOM")) *mode = MODE_RANDOM;
    else return false;
    return true;
}

// OPEN file$ FOR mode AS [#]n [LEN = reclen] and OPEN file$ AS [#]n [LEN = reclen]
bool parse_as_form(Token*& cursor, const Value& name, OpenRequest* r) {
    if (!copy_name(name, r->name, NAME_LIMIT)) return false;
    r->mode = MODE_RANDOM;
    if (cursor->kind == KW_FOR) {
        cursor++;
        if (!keyword_mode(cursor, &r->mode)) { raise_error("Bad file mode"); return false; }
        cursor++;
        if (cursor->kind != KW_AS) { raise_error("Expected AS"); return false; }
    }
    cursor++;  // AS
    r->channel = resolve_channel(cursor, false);
    return r->channel && optional_len_clause(cursor, r);
}

// One file on two channels is refused unless both only read it: each
// channel has its own buffer and position, and what one wrote the other
// would overwrite or never see.
bool file_shared_for_writing(const OpenRequest& r, const char* full_name) {
    FileChannel* other = channel_holding(full_name, r.channel);
    return other && (r.mode != MODE_INPUT || other->mode != MODE_INPUT);
}

void open_channel(const OpenRequest& r) {
    FileChannel* c = r.channel;
    if (channel_open(c)) { raise_error("File already open"); return; }
    char full_name[FULL_NAME_SIZE];
    if (!full_file_name(r.name, full_name, sizeof full_name)) full_name[0] = 0;
    if (file_shared_for_writing(r, full_name)) { raise_error("File already open"); return; }
    FileHandle h = open_file_for_mode(r.name, r.mode);
    if (h == NO_FILE) {
        if (r.mode == MODE_OUTPUT) raise_output_refusal();
        else raise_error(r.mode == MODE_INPUT ? "File not found" : "Bad file name");
        return;
    }
    c->handle = h;
    c->mode = r.mode;
    std::memcpy(c->full_name, full_name, sizeof full_name);
    c->count = c->pos = c->column = 0;
    c->byte_count = 0;
    c->current_record = 0;
    c->at_end = 0;
    c->write_failed = false;
    c->refills = 0;
    c->record_length = 0;
    c->record_buffer = nullptr;
    if (r.mode == MODE_RANDOM) {
        c->record_length = static_cast<uint16_t>(r.record_length);
        c->record_buffer = record_buffers[c - channels];
        std::memset(c->record_buffer, 0, c->record_length);
        c->count = c->record_length;
    }
}

}  // namespace

void stmt_open(Token*& cursor) {
    cursor++;
    Value first;
    if (!string_argument(cursor, &first)) return;
    OpenRequest r;
    r.record_length = DEFAULT_RECORD_LENGTH;
    bool parsed;
    if (cursor->kind == ',') parsed = parse_mode_letter_form(cursor, first, &r);
    else if (cursor->kind == KW_FOR || cursor->kind == KW_AS) parsed = parse_as_form(cursor, first, &r);
    else { raise_error("Syntax Error"); return; }
    if (parsed && statement_ends_here(cursor)) open_channel(r);
}

void stmt_close(Token*& cursor) {
    cursor++;
    if (is_statement_end(cursor)) {
        close_all_channels();
        return;
    }
    for (;;) {
        FileChannel* c = resolve_channel(cursor, false);
        if (!c) return;
        close_channel(c);
        if (cursor->kind != ',') return;
        cursor++;
    }
}

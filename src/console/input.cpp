// INPUT and LINE INPUT from the keyboard, and INPUT$ from the keyboard.
// Prompts always go to the console, never to a PRINT target. INPUT # and
// LINE INPUT # are in input_file.cpp.
#include "console/input.h"

#include <cstring>

#include "console/console.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "files/file_statements.h"
#include "interp/key_queue.h"
#include "program/dialect.h"

namespace {

constexpr int LINE_BUFFER = 256;
constexpr int PROMPT_LIMIT = 127;
constexpr int ITEM_BUFFER = 256;
constexpr int MAX_TARGETS = 16;
constexpr int64_t MAX_INPUT_COUNT = 65535;

struct Target {
    void* slot;
    int type;
};

struct Prompt {
    char text[PROMPT_LIMIT + 1];
    bool question;  // "? " follows the prompt
    bool stay;      // the classic INPUT; : Enter leaves the cursor on the line
};

// The classic dialect's INPUT; and LINE INPUT; keep the cursor on the line.
void read_stay_mark(Token*& cursor, Prompt* p) {
    p->stay = classic_mode && cursor->kind == ';';
    if (p->stay) cursor++;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A string literal at the cursor becomes the prompt (at most 127 bytes).
bool read_prompt_literal(Token*& cursor, Prompt* p) {
    p->text[0] = 0;
    if (cursor->kind != TK_STRING) return false;
    int n = cursor->str.length < PROMPT_LIMIT ? cursor->str.length : PROMPT_LIMIT;
    std::memcpy(p->text, cursor->str.text, static_cast<size_t>(n));
    p->text[n] = 0;
    cursor++;
    return true;
}

void ask(const Prompt& p) {
    for (const char* c = p.text; *c; c++) console_put_char(static_cast<uint8_t>(*c));
    if (p.question) console_put_string("? ");
}

int read_targets(Token*& cursor, Target* targets) {
    int count = 0;
    for (;;) {
        if (count == MAX_TARGETS) { raise_error("Syntax Error"); return 0; }
        Target& t = targets[count];
        t.slot = resolve_variable(cursor, &t.type);
        if (error_state.error_pending) return 0;
        count++;
        if (cursor->kind != ',') return count;
        cursor++;
    }
}

enum class Answer { Complete, Redo };

// Cuts the next item of a typed line at *p; false when the line has ended.
bool next_item(const char** p, char* item) {
    const char* s = *p;
    while (is_blank(*s)) s++;
    if (*s == 0) { *p = s; return false; }
    int n = 0;
    if (*s == '"') {
        s++;
        while (*s && *s != '"') {
            if (n < ITEM_BUFFER - 1) item[n++] = *s;
            s++;
        }
        if (*s == '"') s++;
        while (*s == ' ') s++;
    } else {
        while (*s && *s != ',') {
            if (n < ITEM_BUFFER - 1) item[n++] = *s;
            s++;
        }
        while (n > 0 && is_blank(item[n - 1])) n--;
    }
    if (*s == ',') s++;
    item[n] = 0;
    *p = s;
    return true;
}

// Assigns the items of a typed line to the targets one after the other.
Answer assign_answer(const char* line, const Target* targets, int count) {
    const char* p = line;
    char item[ITEM_BUFFER];
    for (int i = 0; i < count; i++) {
        if (!next_item(&p, item)) {
            if (i > 0) return Answer::Redo;
            item[0] = 0;  // an empty answer is an empty first item
        }
        if (!store_text(targets[i].slot, targets[i].type, item)) return Answer::Redo;
    }
    while (*p == ' ') p++;
    if (*p) {
        // The classic dialect asks again for a line with too many items.
        if (classic_mode) return Answer::Redo;
        console_put_string("Extra ignored");
        console_put_char(13);
    }
    return Answer::Complete;
}

// A message raised on the way (such as "Overflow") is already printed; in a
// running program it had no line end, so "?Redo from start" follows it on
// the same row.
void redo_from_start() {
    error_state.error_pending = false;
    console_put_string("?Redo from start");
    console_put_char(13);
}

// A key for INPUT$: waits; -1 after a break (Esc) or a stop. An Esc that
// read_key_now kept for the break poll is taken here instead.
int32_t wait_for_key() {
    int32_t c = read_key_now();
    if (c >= 0) return c;
    if (key_queue.lookahead == 256) {
        key_queue.lookahead = -1;
        return -1;
    }
    uint32_t entry;
    if (!take_key(&entry, KeyWait::Block) || key_code(entry) == KEY_ESC) return -1;
    return key_char(entry) & 0xFF;
}

}  // namespace

void stmt_input(Token*& cursor) {
    cursor++;
    if (cursor->kind == '#') { input_from_channel(cursor); return; }
    Prompt prompt;
    prompt.question = true;
    read_stay_mark(cursor, &prompt);
    if (read_prompt_literal(cursor, &prompt)) {
        if (cursor->kind != ';' && cursor->kind != ',') { raise_error("Syntax Error"); return; }
        prompt.question = cursor->kind == ';';
        cursor++;
    }
    Target targets[MAX_TARGETS];
    int count = read_targets(cursor, targets);
    if (error_state.error_pending) return;
    char line[LINE_BUFFER];
    for (;;) {
        ask(prompt);
        if (read_line_simple(line, LINE_BUFFER, prompt.stay) < 0) {
            input_break();
            return;
        }
        if (assign_answer(line, targets, count) == Answer::Complete) return;
        if (prompt.stay) console_put_char(13);
        redo_from_start();
    }
}

void stmt_line(Token*& cursor) {
    if (cursor[1].kind != KW_INPUT) { raise_error("Syntax Error"); return; }  // graphics LINE
    cursor += 2;
    if (cursor->kind == '#') { line_input_from_channel(cursor); return; }
    Prompt prompt;
    prompt.question = false;
    read_stay_mark(cursor, &prompt);
    // The classic LINE INPUT "prompt", var$ takes a comma as well.
    if (read_prompt_literal(cursor, &prompt) && (cursor->kind == ';' || (cursor->kind == ',' && classic_mode))) cursor++;
    int type;
    void* slot = resolve_variable(cursor, &type);
    if (error_state.error_pending) return;
    if (type != VT_STRING) { raise_error("Type mismatch"); return; }
    char line[LINE_BUFFER];
    ask(prompt);
    if (read_line_simple(line, LINE_BUFFER, prompt.stay) < 0) {
        input_break();
        return;
    }
    store_text(slot, type, line);
}

// From the keyboard: each byte is the next key, waited for, not echoed (a
// special key gives 0). Esc ends the wait and is handled as INPUT's break.
void function_input_string(Token*& cursor, Value& out) {
    int64_t count;
    if (!expect_open(cursor) || !integer_argument(cursor, &count)) return;
    if (static_cast<uint64_t>(count) > MAX_INPUT_COUNT) { raise_error("Illegal function call"); return; }
    if (cursor->kind == ',') {
        cursor++;
        channel_input_string(cursor, count, out);
        return;
    }
    if (!expect_close(cursor)) return;
    char* p = alloc_string(static_cast<uint64_t>(count));
    if (!p) return;
    for (int64_t i = 0; i < count; i++) {
        int32_t c = wait_for_key();
        if (c < 0) {
            input_break();
            out = make_string(p, static_cast<uint32_t>(i));
            return;
        }
        p[i] = static_cast<char>(c);
    }
    out = make_string(p, static_cast<uint32_t>(count));
}

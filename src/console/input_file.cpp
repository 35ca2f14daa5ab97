// INPUT # and LINE INPUT #: values and lines read from a file channel.
// Items are separated by commas or line ends; a quoted item may hold both.
#include "console/input.h"

#include "eval/data_arena.h"
#include "eval/number_text.h"
#include "exec/error_state.h"
#include "files/channels.h"

namespace {

constexpr int ITEM_BUFFER = 256;

bool is_blank(int c) { return c == ' ' || c == '\t'; }
bool is_line_end(int c) { return c == 13 || c == 10; }

// Consumes bytes while keep says so, storing at most 255 of them.
template <typename Keep>
int take_while(FileChannel* c, char* item, Keep keep) {
    int n = 0;
    for (int b; (b = channel_peek_byte(c)) >= 0 && keep(b); channel_consume_byte(c))
        if (n < ITEM_BUFFER - 1) item[n++] = static_cast<char>(b);
    return n;
}

// A CR, a LF or a CR LF pair.
void skip_line_end(FileChannel* c) {
    int b = channel_peek_byte(c);
    if (b == 10) channel_consume_byte(c);
    if (b != 13) return;
    channel_consume_byte(c);
    if (channel_peek_byte(c) == 10) channel_consume_byte(c);
}

}  // namespace

void skip_item_separator(FileChannel* c) {
    while (is_blank(channel_peek_byte(c))) channel_consume_byte(c);
    if (channel_peek_byte(c) == ',') channel_consume_byte(c);
    else skip_line_end(c);
}

bool read_input_item(FileChannel* c, char* item, bool numeric) {
    int b;
    while ((b = channel_peek_byte(c)) >= 0 && (is_blank(b) || is_line_end(b))) channel_consume_byte(c);
    if (b < 0) return false;
    int n = 0;
    if (b == '"') {
        channel_consume_byte(c);
        n = take_while(c, item, [](int x) { return x != '"'; });
        if (channel_peek_byte(c) == '"') channel_consume_byte(c);
    } else {
        n = take_while(c, item, [numeric](int x) {
            return x != ',' && !is_line_end(x) && !(numeric && is_blank(x));
        });
        while (n > 0 && is_blank(item[n - 1])) n--;
    }
    item[n] = 0;
    skip_item_separator(c);
    return true;
}

// INPUT #n, var [, var ...]; the cursor stands on '#'.
void input_from_channel(Token*& cursor) {
    FileChannel* c = resolve_input_channel(cursor);
    if (!c) return;
    if (cursor->kind != ',') { raise_error("Expected ,"); return; }
    char item[ITEM_BUFFER];
    do {
        cursor++;
        int type;
        void* slot = resolve_variable(cursor, &type);
        if (error_state.error_pending) return;
        if (!read_input_item(c, item, type != VT_STRING)) { raise_error("Input past end"); return; }
        if (!store_text(slot, type, item)) { raise_error("Type mismatch"); return; }
    } while (cursor->kind == ',');
}

// LINE INPUT #n, var$; the cursor stands on '#'.
void line_input_from_channel(Token*& cursor) {
    FileChannel* c = resolve_input_channel(cursor);
    if (!c) return;
    if (cursor->kind != ',') { raise_error("Expected ,"); return; }
    cursor++;
    int type;
    void* slot = resolve_variable(cursor, &type);
    if (error_state.error_pending) return;
    if (type != VT_STRING) { raise_error("Type mismatch"); return; }
    if (channel_peek_byte(c) < 0) { raise_error("Input past end"); return; }
    char line[ITEM_BUFFER];
    int n = take_while(c, line, [](int x) { return !is_line_end(x); });
    line[n] = 0;
    skip_line_end(c);
    store_text(slot, type, line);
}

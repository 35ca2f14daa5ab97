// Program lines as text records packed in line order at the bottom of the
// code arena, a sorted index beside them, and token caches above the text.
#include "program/program_store.h"

#include <cstdlib>
#include <cstring>

#include "exec/error_state.h"
#include "exec/run_state.h"
#include "program/dialect.h"
#include "program/token_notes.h"
#include "program/tokenizer.h"

// Keeps the program as packed text records, reached through the sorted line_index, and tokenizes a
// line when prepare_line asks for it. Records fill the arena from arena_base to text_end and token
// caches lie above them up to cache_end, so both share the space below arena_end. store_line
// therefore drops the caches before it moves text, then shifts the records and corrects the record
// pointers in line_index. program_store_init must come first, as it sets the arena bounds.
ProgramStore program_store;
LineEntry line_index[MAX_PROGRAM_LINES];

namespace {

// Rounds to a multiple of 4: length 3 gives 12, length 4 gives 16. Storing and deleting must use
// the same formula, or the pointer corrections would miss the records.
uint32_t record_size(uint32_t length) { return (length + 12) & ~3u; }

// Every change of the text: caches can no longer be trusted, CONT cannot
// resume, and the DATA pointer may name a line that moved or shrank.
void program_changing() {
    run_state.can_continue = false;
    reset_data_pointer();
}

}  // namespace

void program_store_init(uint8_t* arena_base) {
    program_store.arena_base = arena_base;
    program_store.arena_end = arena_base + CODE_ARENA_SIZE;
    clear_program();
}

// Binary search. On a miss, index is where the number would be inserted, which store_line and
// range_indexes rely on; it equals line_count when all lines are lower.
bool find_line(uint32_t number, uint32_t* index) {
    uint32_t low = 0, high = program_store.line_count;
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        uint32_t n = line_index[mid].number;
        if (n == number) { *index = mid; return true; }
        if (n < number) low = mid + 1;
        else high = mid;
    }
    *index = low;
    return false;
}

// A cache belongs to the epoch it was made in, so a drop costs the same for
// any program size. Only when the epoch count wraps round are the entries'
// stamps cleared, so that none made long ago turns valid again.
void drop_token_caches() {
    program_store.cache_end = nullptr;
    program_store.overflow_end = program_store.overflow_base;
    forget_token_notes();
    if (token_cache_epoch() == 1)
        for (uint32_t i = 0; i < MAX_PROGRAM_LINES; i++) line_index[i].token_cache.epoch = 0;
}

void clear_program() {
    drop_token_caches();
    program_changing();
    program_store.text_end = program_store.arena_base;
    program_store.line_count = 0;
}

void delete_lines(uint32_t first, uint32_t end) {
    if (first >= end) return;
    uint8_t* start = reinterpret_cast<uint8_t*>(line_index[first].record);
    uint8_t* after = end < program_store.line_count ? reinterpret_cast<uint8_t*>(line_index[end].record)
                                                    : program_store.text_end;
    size_t size = static_cast<size_t>(after - start);
    std::memmove(start, after, static_cast<size_t>(program_store.text_end - after));
    program_store.text_end -= size;
    uint32_t count = program_store.line_count;
    std::memmove(&line_index[first], &line_index[end], (count - end) * sizeof(LineEntry));
    program_store.line_count = count - (end - first);
    for (uint32_t i = first; i < program_store.line_count; i++)
        line_index[i].record = reinterpret_cast<ProgramLine*>(reinterpret_cast<uint8_t*>(line_index[i].record) - size);
    program_changing();
}

void delete_line(uint32_t index) { delete_lines(index, index + 1); }

uint32_t line_text_limit() { return classic_mode ? MAX_CLASSIC_LINE_TEXT : MAX_LINE_TEXT; }

void store_line(uint32_t number, const char* text, uint32_t length) {
    program_changing();
    if (length > line_text_limit()) { raise_error("Line too long"); return; }
    uint32_t position;
    bool found = find_line(number, &position);
    if (length == 0) {
        if (found) { drop_token_caches(); delete_line(position); }
        return;
    }
    uint32_t size = record_size(length);
    uint64_t room = static_cast<uint64_t>(program_store.arena_end - program_store.text_end);
    if (found) room += record_size(line_index[position].record->length);
    if (room < size) { raise_error("Program too large"); return; }
    if (!found && program_store.line_count >= MAX_PROGRAM_LINES) { raise_error("Program too large"); return; }
    drop_token_caches();
    if (found) delete_line(position);

    uint8_t* at = position < program_store.line_count
        ? reinterpret_cast<uint8_t*>(line_index[position].record) : program_store.text_end;
    std::memmove(at + size, at, static_cast<size_t>(program_store.text_end - at));
    program_store.text_end += size;
    for (uint32_t i = position; i < program_store.line_count; i++)
        line_index[i].record = reinterpret_cast<ProgramLine*>(reinterpret_cast<uint8_t*>(line_index[i].record) + size);

    ProgramLine* record = reinterpret_cast<ProgramLine*>(at);
    record->number = number;
    record->length = length;
    std::memcpy(record->text, text, length);
    record->text[length] = 0;

    uint32_t count = program_store.line_count;
    std::memmove(&line_index[position + 1], &line_index[position], (count - position) * sizeof(LineEntry));
    line_index[position] = {number, record, {nullptr, 0, false}, 0};
    program_store.line_count = count + 1;
}

namespace {

// Room for a token array above the text in the arena, or nullptr.
Token* arena_cache_room(size_t bytes) {
    ProgramStore& p = program_store;
    if (!p.cache_end) {
        uintptr_t end = reinterpret_cast<uintptr_t>(p.text_end);
        p.cache_end = reinterpret_cast<uint8_t*>((end + 7) & ~static_cast<uintptr_t>(7));
    }
    if (p.cache_end + bytes > p.arena_end) return nullptr;
    Token* at = reinterpret_cast<Token*>(p.cache_end);
    p.cache_end += bytes;
    return at;
}

// Room in the overflow block, which is taken from the host on first need;
// nullptr when it is full too.
Token* overflow_room(size_t bytes) {
    ProgramStore& p = program_store;
    if (!p.overflow_base) {
        p.overflow_base = static_cast<uint8_t*>(std::malloc(OVERFLOW_CACHE_SIZE));
        p.overflow_end = p.overflow_base;
        if (!p.overflow_base) return nullptr;
    }
    if (bytes > static_cast<size_t>(p.overflow_base + OVERFLOW_CACHE_SIZE - p.overflow_end)) return nullptr;
    Token* at = reinterpret_cast<Token*>(p.overflow_end);
    p.overflow_end += bytes;
    return at;
}

}  // namespace

// A line whose tokens find no room in the arena runs this first time from
// the staging buffer, as an uncached line does, and from the overflow block
// afterwards; what a program can read of the arena does not change.
void prepare_line(int32_t index) {
    if (index < 0) return;
    LineEntry& e = line_index[index];
    if (Token* cache = line_tokens(e)) { run_state.current_tokens = cache; return; }
    run_state.current_tokens = staging_tokens;
    int count = tokenize(e.record->text, e.record->length);
    std::memcpy(staging_tokens, tokenizer_output, static_cast<size_t>(count) * sizeof(Token));
    if (error_state.error_pending) {
        // The error is the whole line's, not that of the statement which
        // jumped here (whose token index may lie past this line's end).
        run_state.statement_token = WHOLE_LINE;
        error_state.error_line = e.number;
        return;
    }
    size_t bytes = static_cast<size_t>(count) * sizeof(Token);
    Token* cache = arena_cache_room(bytes);
    bool in_arena = cache != nullptr;
    if (!cache && !(cache = overflow_room(bytes))) return;  // runs uncached
    std::memcpy(cache, tokenizer_output, bytes);
    e.token_cache = {cache, token_cache_epoch(), in_arena};
    e.token_count = static_cast<uint16_t>(count);
    if (in_arena) run_state.current_tokens = cache;
}

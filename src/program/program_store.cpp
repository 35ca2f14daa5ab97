// Program lines as text records packed in line order at the bottom of the
// code arena, a sorted index beside them, and token caches above the text.
#include "program/program_store.h"

#include <cstring>

#include "exec/error_state.h"
#include "exec/run_state.h"
#include "program/dialect.h"
#include "program/token_notes.h"
#include "program/tokenizer.h"

ProgramStore program_store;
LineEntry line_index[MAX_PROGRAM_LINES];

namespace {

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

void drop_token_caches() {
    for (uint32_t i = 0; i < program_store.line_count; i++) {
        line_index[i].token_cache = nullptr;
        line_index[i].token_count = 0;
    }
    program_store.cache_end = nullptr;
    forget_token_notes();
}

void clear_program() {
    drop_token_caches();
    program_changing();
    program_store.text_end = program_store.arena_base;
    program_store.line_count = 0;
}

void delete_line(uint32_t index) {
    LineEntry& e = line_index[index];
    uint32_t size = record_size(e.record->length);
    uint8_t* start = reinterpret_cast<uint8_t*>(e.record);
    std::memmove(start, start + size, static_cast<size_t>(program_store.text_end - (start + size)));
    program_store.text_end -= size;
    uint32_t count = program_store.line_count;
    std::memmove(&line_index[index], &line_index[index + 1], (count - index - 1) * sizeof(LineEntry));
    program_store.line_count = count - 1;
    for (uint32_t i = index; i < program_store.line_count; i++)
        line_index[i].record = reinterpret_cast<ProgramLine*>(reinterpret_cast<uint8_t*>(line_index[i].record) - size);
    program_changing();
}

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
    line_index[position] = {number, record, nullptr, 0};
    program_store.line_count = count + 1;
}

void prepare_line(int32_t index) {
    if (index < 0) return;
    LineEntry& e = line_index[index];
    if (e.token_cache) { run_state.current_tokens = e.token_cache; return; }
    run_state.current_tokens = staging_tokens;
    int count = tokenize(e.record->text);
    std::memcpy(staging_tokens, tokenizer_output, static_cast<size_t>(count) * sizeof(Token));
    if (error_state.error_pending) {
        error_state.error_line = e.number;
        return;
    }
    if (!program_store.cache_end) {
        uintptr_t end = reinterpret_cast<uintptr_t>(program_store.text_end);
        program_store.cache_end = reinterpret_cast<uint8_t*>((end + 7) & ~static_cast<uintptr_t>(7));
    }
    size_t bytes = static_cast<size_t>(count) * sizeof(Token);
    if (program_store.cache_end + bytes > program_store.arena_end) return;  // runs uncached
    Token* cache = reinterpret_cast<Token*>(program_store.cache_end);
    std::memcpy(cache, tokenizer_output, bytes);
    e.token_cache = cache;
    e.token_count = static_cast<uint16_t>(count);
    program_store.cache_end += bytes;
    run_state.current_tokens = cache;
}

// A batch keeps each line's latest text by number, with the bytes and the
// count of lines the program would have now, so that the checks of
// store_line can be made without storing anything.
#include "program/line_batch.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "exec/error_state.h"
#include "program/program_store.h"

namespace {

struct BatchLine {
    uint32_t number;
    uint32_t length;
    size_t offset;  // of the text in texts
};

struct LineBatch {
    std::vector<BatchLine> lines;                 // in the order added
    std::vector<char> texts;
    std::unordered_map<uint32_t, size_t> latest;  // number -> index in lines
    uint64_t bytes = 0;                           // records the program would hold
};
LineBatch batch;

uint64_t record_bytes(size_t length) { return (length + 12) & ~static_cast<uint64_t>(3); }

}  // namespace

void begin_line_batch() { batch = LineBatch{}; }

bool add_to_line_batch(uint32_t number, const char* text, uint32_t length) {
    if (length > line_text_limit()) { raise_error("Line too long"); return false; }
    auto found = batch.latest.find(number);
    uint64_t replaced = found == batch.latest.end() ? 0 : record_bytes(batch.lines[found->second].length);
    if (length == 0) {
        if (found != batch.latest.end()) {
            batch.bytes -= replaced;
            batch.latest.erase(found);
        }
        return true;
    }
    if (CODE_ARENA_SIZE - batch.bytes + replaced < record_bytes(length) ||
        (found == batch.latest.end() && batch.latest.size() >= MAX_PROGRAM_LINES)) {
        raise_error("Program too large");
        return false;
    }
    batch.bytes += record_bytes(length) - replaced;
    batch.latest[number] = batch.lines.size();
    batch.lines.push_back({number, length, batch.texts.size()});
    batch.texts.insert(batch.texts.end(), text, text + length);
    return true;
}

void end_line_batch() {
    std::vector<const BatchLine*> kept;
    kept.reserve(batch.latest.size());
    for (const auto& entry : batch.latest) kept.push_back(&batch.lines[entry.second]);
    std::sort(kept.begin(), kept.end(), [](const BatchLine* a, const BatchLine* b) { return a->number < b->number; });
    for (const BatchLine* line : kept)
        store_line(line->number, batch.texts.data() + line->offset, line->length);
    batch = LineBatch{};  // the memory of a large file goes back at once
}

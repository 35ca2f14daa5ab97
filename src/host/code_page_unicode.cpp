#include "host/code_page_unicode.h"

#include <algorithm>
#include <iterator>

namespace {

struct Reverse {
    uint16_t code_point;
    uint8_t code;
};

// The codes 1..254 sorted by code point, made once: a paste of megabytes
// looks up every character.
struct ReverseTable {
    Reverse entries[254];
    ReverseTable() {
        for (int i = 0; i < 254; i++) entries[i] = {code_page_437_glyphs[i + 1], static_cast<uint8_t>(i + 1)};
        std::sort(std::begin(entries), std::end(entries),
                  [](const Reverse& a, const Reverse& b) { return a.code_point < b.code_point; });
    }
};

}  // namespace

uint32_t unicode_of_code(uint8_t code) { return code_page_437_glyphs[code]; }

int32_t code_of_unicode(uint32_t code_point) {
    if (code_point >= 0x20 && code_point < 0x7F) return static_cast<int32_t>(code_point);
    static const ReverseTable table;
    const Reverse* end = std::end(table.entries);
    const Reverse* found = std::lower_bound(std::begin(table.entries), end, code_point,
                                            [](const Reverse& r, uint32_t c) { return r.code_point < c; });
    return found != end && found->code_point == code_point ? found->code : -1;
}

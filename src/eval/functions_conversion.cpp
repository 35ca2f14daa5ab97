// Numbers to text and back (STR$, VAL, HEX$, OCT$), and numbers packed into
// record strings (MKI$, MKS$, MKD$, CVI, CVS, CVD).
#include <cstring>

#include "eval/arguments.h"
#include "eval/builtins.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/functions.h"
#include "eval/mbf.h"
#include "eval/number_text.h"
#include "exec/error_state.h"

namespace {

// The 64-bit two's-complement pattern in base 2^shift, without leading zeros.
void radix_text(Token*& cursor, Value& out, int shift) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    int64_t n = value_to_integer(v);
    if (error_state.error_pending) return;
    uint64_t u = static_cast<uint64_t>(n);
    char digits[24];
    int count = 0;
    do {
        digits[count++] = "0123456789ABCDEF"[u & ((1u << shift) - 1)];
        u >>= shift;
    } while (u);
    char text[24];
    for (int i = 0; i < count; i++) text[i] = digits[count - 1 - i];
    string_result(text, static_cast<uint64_t>(count), out);
}

// The first bytes of a record string; fewer than needed is refused.
bool record_bytes(Token*& cursor, uint8_t* bytes, uint32_t needed) {
    Value s;
    if (!string_form(cursor, &s)) return false;
    if (s.length < needed) { raise_error("Illegal function call"); return false; }
    std::memcpy(bytes, s.text, needed);
    return true;
}

}  // namespace

namespace {

void str_values(const Value* arguments, int, Value& out) {
    char text[48];
    int n = value_sign_text(arguments[0], text);
    string_result(text, static_cast<uint64_t>(n), out);
}

void val_values(const Value* arguments, int, Value& out) { out = val_function(arguments[0].text, arguments[0].length); }

}  // namespace

const ArgumentShape shape_str{"N", str_values};
const ArgumentShape shape_val{"S", val_values};

void function_hex(Token*& cursor, Value& out) { radix_text(cursor, out, 4); }
void function_oct(Token*& cursor, Value& out) { radix_text(cursor, out, 3); }

void function_mki(Token*& cursor, Value& out) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    int64_t n = value_to_integer(v);
    if (error_state.error_pending) return;
    if (n < -32768 || n > 32767) { raise_error("Overflow"); return; }
    uint8_t bytes[2] = {static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>((n >> 8) & 0xFF)};
    string_result(bytes, 2, out);
}

void function_mks(Token*& cursor, Value& out) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    uint8_t bytes[4];
    if (!pack_mbf_single(value_to_real(v), bytes)) { raise_error("Overflow"); return; }
    string_result(bytes, 4, out);
}

void function_mkd(Token*& cursor, Value& out) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    uint8_t bytes[8];
    if (!pack_mbf_double(value_to_real(v), bytes)) { raise_error("Overflow"); return; }
    string_result(bytes, 8, out);
}

void function_cvi(Token*& cursor, Value& out) {
    uint8_t b[2];
    if (!record_bytes(cursor, b, 2)) return;
    out = make_integer(static_cast<int16_t>(b[0] | b[1] << 8), VT_INTEGER);
}

void function_cvs(Token*& cursor, Value& out) {
    uint8_t b[4];
    if (record_bytes(cursor, b, 4)) out = make_real(unpack_mbf_single(b), VT_SINGLE);
}

void function_cvd(Token*& cursor, Value& out) {
    uint8_t b[8];
    if (record_bytes(cursor, b, 8)) out = make_real(unpack_mbf_double(b));
}

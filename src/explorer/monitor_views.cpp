// The monitor's R, W and V: what holds an address and what its bytes mean.
#include <cstring>

#include "console/console.h"
#include "eval/number_text.h"
#include "explorer/explorer_output.h"
#include "explorer/landmarks.h"
#include "explorer/memory_regions.h"
#include "explorer/monitor.h"

namespace {

// The decimal form follows on the same line only when with_unsigned is set.
void labelled_hex(const char* label, uint64_t value, bool with_unsigned) {
    console_put_string(label);
    print_hex64(value);
    if (with_unsigned) {
        console_put_string("  unsigned=");
        print_decimal(value);
    }
    new_line();
}

void labelled_signed(const char* label, int64_t value) {
    console_put_string(label);
    print_signed_decimal(value);
    new_line();
}

// A real as PRINT writes a DOUBLE: sign position, number, trailing space.
void labelled_real(const char* label, double x) {
    // The digits come from the interpreter's own number text, so a value looks the same here as in
    // a program's output.
    console_put_string(label);
    char text[48];
    value_sign_text(make_real(x), text);
    console_put_string(text);
    console_put_char(' ');
    new_line();
}

}  // namespace

void monitor_region(const char* args) {
    uint64_t address;
    if (!address_argument(args, &address)) { print_line("Usage: R address"); return; }
    describe_region(address);
}

void monitor_where(const char* args) {
    uint64_t address;
    if (!address_argument(args, &address)) { print_line("Usage: W address"); return; }
    describe_location(address);
}

void monitor_view(const char* args) {
    uint64_t address;
    if (!address_argument(args, &address)) { print_line("Usage: V address"); return; }
    // Eight bytes are read, so the highest usable address is FFFFFFFFFFFFFFF8. Testing this first
    // keeps address + i from wrapping round to 0 in the loop.
    if (address > UINT64_MAX - 7) { print_line("Address range wraps past FFFFFFFFFFFFFFFF."); return; }
    uint8_t b[8];
    for (int i = 0; i < 8; i++) {
        // All eight bytes must be readable before anything is printed, even for the BYTE line, so
        // a refusal never leaves half a view.
        if (!read_memory_byte(address + i, &b[i])) { print_line("Read refused/unavailable."); return; }
    }
    uint64_t q;
    std::memcpy(&q, b, 8);
    // Narrowing keeps the low bits. On a little-endian machine those are the first bytes in
    // memory: 34 12 gives the WORD 1234.
    uint16_t w = static_cast<uint16_t>(q);
    uint32_t d = static_cast<uint32_t>(q);
    float f;
    double x;
    // memcpy reinterprets the bits without needing an aligned address or breaking the aliasing
    // rules.
    std::memcpy(&f, b, 4);
    std::memcpy(&x, b, 8);
    labelled_hex("Address   ", address, false);
    console_put_string("BYTE      ");
    print_hex_byte(b[0]);
    console_put_string("  unsigned=");
    print_decimal(b[0]);
    new_line();
    labelled_hex("WORD      ", w, true);
    labelled_hex("DWORD     ", d, true);
    labelled_hex("QWORD     ", q, false);
    // The same bits are read again as signed: FFFF is 65535 on the WORD line and -1 here.
    labelled_signed("INT16     ", static_cast<int16_t>(w));
    labelled_signed("INT32     ", static_cast<int32_t>(d));
    labelled_signed("INT64     ", static_cast<int64_t>(q));
    labelled_real("FLOAT     ", static_cast<double>(f));
    labelled_real("DOUBLE    ", x);
    console_put_string("ASCII     ");
    // Codes outside 32 to 126 become dots, so each byte takes one column and no control code
    // reaches the console.
    for (uint8_t c : b) console_put_char(c >= 32 && c <= 126 ? c : '.');
    new_line();
}

// PRINT USING's numeric fields as the classic interpreter filled them: the
// field's width counts its sign and its commas, a positive number under a
// trailing minus gets a space, and an exponent field shows every digit it
// asks for.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/print_using.h"

namespace {

// The sign's character and whether the field prints one at all.
char sign_char(const UsingField& f, bool negative, bool* shown) {
    *shown = true;
    if (f.trailing_sign) { *shown = false; return 0; }
    if (negative) return '-';
    if (f.leading_plus) return '+';
    *shown = false;
    return 0;
}

void put_trailing_sign(const UsingField& f, bool negative, char* out, int* n) {
    if (!f.trailing_sign) return;
    out[(*n)++] = negative ? '-' : (f.trailing_minus ? ' ' : '+');
}

// d digits of x (correctly rounded) and the power of ten of the first.
int decimal_digits(double x, int d, char* digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", d - 1, x);
    int n = 0;
    for (const char* p = text; *p && *p != 'e'; p++)
        if (*p != '.') digits[n++] = *p;
    return std::atoi(std::strchr(text, 'e') + 1);
}

int exponent_field(const UsingField& f, double x, char* out) {
    bool negative = x < 0, shown;
    char sign = sign_char(f, negative, &shown);
    // One '#' before the point is the sign's place unless a sign is written
    // elsewhere in the field.
    int before = f.digits_before - (f.leading_plus || f.trailing_sign ? 0 : 1);
    if (before < 0) before = 0;
    int significant = before + f.digits_after;
    if (significant < 1) significant = 1;
    if (significant > 16) significant = 16;
    char digits[24];
    int exponent = 0;
    if (x == 0) {
        std::memset(digits, '0', static_cast<size_t>(significant));
        if (before > 1) before = 1;  // zero shows one digit before the point
        significant = before + f.digits_after;
    } else {
        exponent = decimal_digits(std::fabs(x), significant, digits) - (before > 0 ? before - 1 : -1);
    }
    int n = 0;
    if (!f.leading_plus && !f.trailing_sign) out[n++] = negative ? '-' : ' ';
    else if (shown) out[n++] = sign;
    for (int k = 0; k < before; k++) out[n++] = digits[k];
    if (f.point) out[n++] = '.';
    for (int k = before; k < significant; k++) out[n++] = digits[k];
    // Four carets make the exponent; more are printed as they stand.
    n += std::snprintf(out + n, 16, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent) % 100);
    for (int k = 4; k < f.carets; k++) out[n++] = '^';
    put_trailing_sign(f, negative, out, &n);
    out[n] = 0;
    return n;
}

}  // namespace

int classic_using_number_text(const UsingField& f, double x, char* out) {
    if (f.exponent) return exponent_field(f, x, out);
    // The body is the one this dialect writes, commas included; only the
    // places around it differ.
    UsingField body_field = {};
    body_field.digits_before = USING_BODY_MAX;  // room enough: no '%' here
    body_field.digits_after = f.digits_after;
    body_field.point = f.point;
    body_field.comma = f.comma;
    char body[USING_TEXT_SIZE];
    int length = using_number_text(body_field, std::fabs(x), body);
    int start = 0;
    while (body[start] == ' ') start++;
    length -= start;
    if (body[start] == '%') return using_number_text(f, x, out);  // beyond the fixed range
    // A zero before the point is written only where the field has room.
    bool leading_zero = length > 1 && body[start] == '0' && body[start + 1] == '.';
    if (leading_zero) { start++; length--; }
    bool negative = x < 0 && std::fabs(x) * std::pow(10.0, f.digits_after) >= 0.5, shown;
    char sign = sign_char(f, negative, &shown);
    int width = f.digits_before + f.commas + f.digits_after + (f.point ? 1 : 0) + (f.leading_plus ? 1 : 0) +
                (f.dollar || f.star_fill ? 2 : 0);
    int used = length + (shown ? 1 : 0) + (f.dollar ? 1 : 0);
    bool zero = leading_zero && used < width;
    if (zero) used++;
    int n = 0;
    if (used > width) out[n++] = '%';
    for (int k = used; k < width; k++) out[n++] = f.star_fill ? '*' : ' ';
    if (shown) out[n++] = sign;
    if (f.dollar) out[n++] = '$';
    if (zero) out[n++] = '0';
    std::memcpy(out + n, body + start, static_cast<size_t>(length));
    n += length;
    put_trailing_sign(f, negative, out, &n);
    out[n] = 0;
    return n;
}

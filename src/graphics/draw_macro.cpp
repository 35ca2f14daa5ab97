// DRAW: the pen command language. Each statement starts a fresh pen (scale
// 4, angle 0, the foreground colour) at the last point; only the pen's
// position outlives it, as the last point.
#include <cstring>

#include "console/console.h"
#include "console/console_statements.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/math_kernels.h"
#include "exec/error_state.h"
#include "graphics/graphics_state.h"
#include "graphics/graphics_statements.h"
#include "graphics/primitives.h"

namespace {

constexpr uint32_t TEXT_LIMIT = 511;
constexpr int NAME_LIMIT = 39;
constexpr double PI = 3.141592653589793;

struct Pen {
    const char* text;
    uint32_t length, at;
    int64_t x, y;
    uint32_t colour;
    int64_t scale;
    double angle;  // radians
    bool blank, no_return;
};

char peek(const Pen& p) { return p.at < p.length ? p.text[p.at] : 0; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool fail(const char* message) {
    raise_error(message);
    return false;
}

bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("!#$%&", c);
}

void skip_separators(Pen& p) {
    while (peek(p) == ' ' || peek(p) == ';') p.at++;
}

// =name; : the value of an existing scalar, rounded (0 when there is none).
bool variable_number(Pen& p, int64_t* value, bool* given) {
    while (peek(p) == ' ' || peek(p) == '\t') p.at++;
    char name[NAME_LIMIT + 1];
    int n = 0;
    while (n < NAME_LIMIT && peek(p) && is_name_char(peek(p))) name[n++] = p.text[p.at++];
    name[n] = 0;
    while (peek(p) == ' ') p.at++;
    if (peek(p) == ';') p.at++;
    *given = n > 0;
    *value = 0;
    if (!*given) return true;
    const Descriptor* d = find_variable(name, false);
    if (!d) return true;
    if (d->type == VT_STRING) return fail("Type mismatch");
    *value = value_to_integer(load_value(d->slot, d->type));
    return !error_state.error_pending;
}

// An optional number: [sign] digits, or [sign] =name;.
bool read_number(Pen& p, int64_t* value, bool* given) {
    skip_separators(p);
    bool negative = false;
    if (peek(p) == '+' || peek(p) == '-') negative = p.text[p.at++] == '-';
    if (peek(p) == '=') {
        p.at++;
        if (!variable_number(p, value, given)) return false;
    } else {
        *given = false;
        *value = 0;
        while (peek(p) >= '0' && peek(p) <= '9') {
            *given = true;
            if (__builtin_mul_overflow(*value, 10, value) || __builtin_add_overflow(*value, p.text[p.at++] - '0', value))
                return fail("Overflow");
        }
    }
    if (negative && *value == INT64_MIN) return fail("Overflow");
    if (negative) *value = -*value;
    return true;
}

// A number that must be there and lie in [low, high].
bool required_number(Pen& p, int64_t low, int64_t high, int64_t* value) {
    bool given;
    if (!read_number(p, value, &given)) return false;
    if (!given || *value < low || *value > high) return fail("Illegal function call");
    return true;
}

// scale x n / 4, truncated towards zero.
bool scaled(const Pen& p, int64_t n, int64_t* out) {
    if (__builtin_mul_overflow(p.scale, n, out)) return fail("Overflow");
    *out /= 4;
    return true;
}

bool move_pen(Pen& p, int64_t dx, int64_t dy) {
    if (p.angle != 0) {
        double sine, cosine;
        sin_cos_kernel(p.angle, &sine, &cosine);
        double fx = static_cast<double>(dx), fy = static_cast<double>(dy);
        dx = real_to_integer(fx * cosine + fy * sine);
        if (error_state.error_pending) return false;
        dy = real_to_integer(fy * cosine - fx * sine);
        if (error_state.error_pending) return false;
    }
    int64_t tx, ty;
    if (__builtin_add_overflow(p.x, dx, &tx) || __builtin_add_overflow(p.y, dy, &ty)) return fail("Overflow");
    if (!p.blank) draw_line(p.x, p.y, tx, ty, p.colour);
    p.blank = false;
    if (p.no_return) {
        p.no_return = false;
    } else {
        p.x = tx;
        p.y = ty;
    }
    graphics_state.last_x = p.x;
    graphics_state.last_y = p.y;
    return true;
}

// U D L R E F G H: a move of the scaled length along one of eight directions.
bool direction_move(Pen& p, int sx, int sy) {
    int64_t n, length;
    bool given;
    if (!read_number(p, &n, &given)) return false;
    if (!given) n = 1;
    if (!scaled(p, n, &length)) return false;
    return move_pen(p, sx * length, sy * length);
}

// M x,y: relative when x starts with a sign, else a point mapped through
// WINDOW and VIEW.
bool move_to(Pen& p) {
    while (peek(p) == ' ') p.at++;
    bool relative = peek(p) == '+' || peek(p) == '-';
    int64_t x, y;
    bool given;
    if (!read_number(p, &x, &given) || (!given && fail("Illegal function call"))) return false;
    if (peek(p) != ',') return fail("Illegal function call");
    p.at++;
    if (!read_number(p, &y, &given) || (!given && fail("Illegal function call"))) return false;
    if (relative) {
        int64_t dx, dy;
        return scaled(p, x, &dx) && scaled(p, y, &dy) && move_pen(p, dx, dy);
    }
    int64_t px, py, dx, dy;
    if (!map_point(static_cast<double>(x), static_cast<double>(y), &px, &py)) return false;
    if (__builtin_sub_overflow(px, p.x, &dx) || __builtin_sub_overflow(py, p.y, &dy)) return fail("Overflow");
    return move_pen(p, dx, dy);
}

bool run_command(Pen& p, char command) {
    int64_t n;
    switch (command) {
    case 'U': return direction_move(p, 0, -1);
    case 'D': return direction_move(p, 0, 1);
    case 'L': return direction_move(p, -1, 0);
    case 'R': return direction_move(p, 1, 0);
    case 'E': return direction_move(p, 1, -1);
    case 'F': return direction_move(p, 1, 1);
    case 'G': return direction_move(p, -1, 1);
    case 'H': return direction_move(p, -1, -1);
    case 'M': return move_to(p);
    case 'B': p.blank = true; return true;
    case 'N': p.no_return = true; return true;
    case 'A':
        if (!required_number(p, 0, 3, &n)) return false;
        p.angle = static_cast<double>(n) * (PI / 2);
        return true;
    case 'T':
        if (upper(peek(p)) != 'A') return fail("Illegal function call");
        p.at++;
        if (!required_number(p, -360, 360, &n)) return false;
        p.angle += static_cast<double>(n) * PI / 180;
        return true;
    case 'C':
        return required_number(p, 0, INT64_MAX, &n) && colour_from_number(make_integer(n), &p.colour);
    case 'S':
        if (!required_number(p, 1, 255, &n)) return false;
        p.scale = n;
        return true;
    default: return fail("Illegal function call");
    }
}

}  // namespace

void stmt_draw(Token*& cursor) {
    cursor++;
    Value text;
    evaluate(cursor, text, 1);
    if (error_state.error_pending) return;
    if (text.type != VT_STRING) { raise_error("Type mismatch"); return; }
    ensure_last_point();
    Pen p{text.text, text.length < TEXT_LIMIT ? text.length : TEXT_LIMIT, 0, graphics_state.last_x,
          graphics_state.last_y, console.foreground, 4, 0.0, false, false};
    for (;;) {
        skip_separators(p);
        if (p.at >= p.length) return;
        char command = upper(p.text[p.at++]);
        if (!run_command(p, command)) return;
    }
}

// The music macro language of PLAY. Commands run as they are read, so the
// notes before a bad command are still heard. Numbers are digits, =name;
// (a numeric variable) or = with a VARPTR$ string; X runs a substring
// named by a string variable as XNAME$; or by X with a VARPTR$ string.
#include <cmath>
#include <cstring>

#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "explorer/explorer.h"
#include "sound/sound_statements.h"

namespace {

constexpr int NAME_LIMIT = 39;
constexpr int SUBSTRING_DEPTH = 16;
constexpr uint8_t MODE_NORMAL = 7, MODE_LEGATO = 8, MODE_STACCATO = 6;

struct Macro {
    const char* text;
    uint32_t length, at;
    int depth;
};

char peek(const Macro& m) { return m.at < m.length ? m.text[m.at] : 0; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool fail(const char* message) {
    raise_error(message);
    return false;
}

void skip_blanks(Macro& m) {
    while (peek(m) == ' ' || peek(m) == '\t' || peek(m) == ';') m.at++;
}

bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("!#$%&", c);
}

// A variable named in the text: NAME; or the bytes of VARPTR$. found is
// false for a name that no variable has (it counts as 0 or "").
bool macro_variable(Macro& m, Value* value, bool* found) {
    *found = false;
    while (peek(m) == ' ' || peek(m) == '\t') m.at++;
    if (m.at < m.length && static_cast<uint8_t>(m.text[m.at]) < ' ') {
        if (m.length - m.at < VARPTR_STRING_LENGTH) return fail("Illegal function call");
        if (!variable_at_varptr_string(m.text + m.at, value)) return fail("Illegal function call");
        m.at += VARPTR_STRING_LENGTH;
        *found = true;
        return true;
    }
    char name[NAME_LIMIT + 1];
    int n = 0;
    while (n < NAME_LIMIT && is_name_char(peek(m))) name[n++] = m.text[m.at++];
    name[n] = 0;
    while (peek(m) == ' ') m.at++;
    if (peek(m) == ';') m.at++;
    if (n == 0) return fail("Illegal function call");
    const Descriptor* d = find_variable(name, false);
    if (!d) return true;
    *value = load_value(d->slot, d->type);
    *found = true;
    return true;
}

// An optional number: digits, or = and a numeric variable.
bool read_number(Macro& m, int64_t* value, bool* given) {
    skip_blanks(m);
    *given = false;
    *value = 0;
    if (peek(m) == '=') {
        m.at++;
        Value v;
        bool found;
        if (!macro_variable(m, &v, &found)) return false;
        *given = true;
        if (!found) return true;
        if (v.type == VT_STRING) return fail("Type mismatch");
        *value = value_to_integer(v);
        return !error_state.error_pending;
    }
    while (peek(m) >= '0' && peek(m) <= '9') {
        *given = true;
        *value = *value * 10 + (m.text[m.at++] - '0');
        if (*value > 1000000) return fail("Illegal function call");
    }
    return true;
}

bool required_number(Macro& m, int64_t low, int64_t high, int64_t* value) {
    bool given;
    if (!read_number(m, value, &given)) return false;
    if (!given || *value < low || *value > high) return fail("Illegal function call");
    return true;
}

double whole_note_seconds() { return 240.0 / static_cast<double>(music_state.tempo); }

// The dots after a note or pause, each making it half as long again.
double with_dots(Macro& m, double seconds) {
    skip_blanks(m);
    while (peek(m) == '.') {
        seconds *= 1.5;
        m.at++;
        skip_blanks(m);
    }
    return seconds;
}

// A letter's optional length 1 to 64 (the current one when left out) and
// its dots.
bool note_seconds(Macro& m, double* seconds) {
    int64_t length;
    bool given;
    if (!read_number(m, &length, &given)) return false;
    if (!given) length = music_state.length;
    else if (length < 1 || length > 64) return fail("Illegal function call");
    *seconds = with_dots(m, whole_note_seconds() / static_cast<double>(length));
    return true;
}

// Note 1 is C of octave 0; middle C, 37, begins octave 3 and A above it
// is 440 Hz.
double note_frequency(int64_t note) { return 440.0 * std::pow(2.0, static_cast<double>(note - 46) / 12.0); }

bool play_numbered(int64_t note, double seconds) {
    if (note == 0) return play_note(0, seconds, MODE_LEGATO);
    return play_note(note_frequency(note), seconds, music_state.eighths);
}

// A to G with its sharp or flat, which only the black keys have.
bool play_letter(Macro& m, char letter) {
    static const int8_t semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    static const char sharps[] = "ACDFG", flats[] = "ABDEG";
    int64_t note = music_state.octave * 12 + semitones[letter - 'A'] + 1;
    char sign = peek(m);
    if (sign == '#' || sign == '+') {
        if (!std::strchr(sharps, letter)) return fail("Illegal function call");
        note++;
        m.at++;
    } else if (sign == '-') {
        if (!std::strchr(flats, letter)) return fail("Illegal function call");
        note--;
        m.at++;
    }
    double seconds;
    return note_seconds(m, &seconds) && play_numbered(note, seconds);
}

bool set_mode(Macro& m) {
    switch (upper(peek(m))) {
    case 'N': music_state.eighths = MODE_NORMAL; break;
    case 'L': music_state.eighths = MODE_LEGATO; break;
    case 'S': music_state.eighths = MODE_STACCATO; break;
    case 'F': music_state.background = false; break;
    case 'B': music_state.background = true; break;
    default: return fail("Illegal function call");
    }
    m.at++;
    return true;
}

bool run_substring(Macro& m) {
    Value v;
    bool found;
    if (!macro_variable(m, &v, &found)) return false;
    if (!found) return true;
    if (v.type != VT_STRING) return fail("Type mismatch");
    if (m.depth + 1 >= SUBSTRING_DEPTH) return fail("Out of memory");
    return run_music_macro(v.text, v.length, m.depth + 1);
}

bool run_command(Macro& m, char command) {
    int64_t n;
    if (command >= 'A' && command <= 'G') return play_letter(m, command);
    switch (command) {
    case 'N':
        if (!required_number(m, 0, 84, &n)) return false;
        return play_numbered(n, with_dots(m, whole_note_seconds() / static_cast<double>(music_state.length)));
    case 'O':
        if (!required_number(m, 0, 6, &n)) return false;
        music_state.octave = n;
        return true;
    case '>':
        if (music_state.octave < 6) music_state.octave++;
        return true;
    case '<':
        if (music_state.octave > 0) music_state.octave--;
        return true;
    case 'L':
        if (!required_number(m, 1, 64, &n)) return false;
        music_state.length = n;
        return true;
    case 'T':
        if (!required_number(m, 32, 255, &n)) return false;
        music_state.tempo = n;
        return true;
    case 'P':
        if (!required_number(m, 1, 64, &n)) return false;
        return play_note(0, with_dots(m, whole_note_seconds() / static_cast<double>(n)), MODE_LEGATO);
    case 'M':
        return set_mode(m);
    case 'X':
        return run_substring(m);
    default:
        return fail("Illegal function call");
    }
}

}  // namespace

bool run_music_macro(const char* text, uint32_t length, int depth) {
    Macro m{text, length, 0, depth};
    for (;;) {
        skip_blanks(m);
        if (m.at >= m.length) return true;
        char command = upper(m.text[m.at++]);
        if (!run_command(m, command)) return false;
    }
}

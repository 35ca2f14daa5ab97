// Words, numbers and addresses of the monitor's command lines.
#include "explorer/landmarks.h"
#include "explorer/monitor.h"

#include <cstring>

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }

int digit_value(char c, unsigned base) {
    int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99);
    return d < static_cast<int>(base) ? d : -1;
}
}  // namespace

const char* skip_blanks(const char* line) {
    while (is_blank(*line)) line++;
    return line;
}

bool next_word(const char*& line, char* word, size_t cut) {
    line = skip_blanks(line);
    size_t n = 0;
    while (*line && !is_blank(*line)) {
        char c = *line++;
        if (n < cut) word[n++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    word[n] = 0;
    return n > 0;
}

bool parse_monitor_number(const char* word, uint64_t* value) {
    unsigned base = 16;
    if (std::strncmp(word, "&H", 2) == 0 || std::strncmp(word, "0X", 2) == 0) word += 2;
    else if (std::strncmp(word, "D:", 2) == 0) { word += 2; base = 10; }
    if (!*word) return false;
    uint64_t v = 0;
    for (; *word; word++) {
        int d = digit_value(*word, base);
        if (d < 0 || v > (UINT64_MAX - static_cast<uint64_t>(d)) / base) return false;
        v = v * base + static_cast<uint64_t>(d);
    }
    *value = v;
    return true;
}

bool parse_monitor_address(const char* word, uint64_t* address) {
    return resolve_landmark(word, address) || parse_monitor_number(word, address);
}

bool address_argument(const char*& line, uint64_t* address) {
    char word[ARGUMENT_CUT + 1];
    return next_word(line, word, ARGUMENT_CUT) && parse_monitor_address(word, address);
}

bool number_argument(const char*& line, uint64_t* value) {
    char word[ARGUMENT_CUT + 1];
    return next_word(line, word, ARGUMENT_CUT) && parse_monitor_number(word, value);
}

// Decoding of the firmware's boot entries (EFI_LOAD_OPTION): attributes,
// the length of the device-path list, a UTF-16 description, then the list.
#include "explorer/boot_entries.h"

#include <cstring>

#include "console/console.h"
#include "explorer/explorer_output.h"
#include "explorer/storage.h"

namespace {

constexpr size_t TEXT_LIMIT = 255;

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The UTF-16 text at bytes [at, end) up to its NUL; false when the data
// ends first. *after is the byte after the NUL.
bool utf16_text(const uint8_t* data, size_t at, size_t end, uint16_t* text, size_t* count, size_t* after) {
    *count = 0;
    for (size_t p = at; p + 1 < end; p += 2) {
        uint16_t c = le16(data + p);
        if (c == 0) {
            *after = p + 2;
            return true;
        }
        if (*count < TEXT_LIMIT) text[(*count)++] = c;
    }
    return false;
}

bool names_an_os(const uint16_t* text, size_t count) {
    static const char* const words[] = {"WINDOWS", "MICROSOFT", "UBUNTU", "DEBIAN", "FEDORA",
                                        "SUSE", "ARCH", "GRUB", "LINUX"};
    char upper[TEXT_LIMIT + 1];
    for (size_t i = 0; i < count; i++) {
        uint16_t c = text[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : (c < 128 ? static_cast<char>(c) : '?');
    }
    upper[count] = 0;
    for (const char* w : words)
        if (std::strstr(upper, w)) return true;
    return false;
}

// The file-path nodes of an entry's device-path list.
void print_file_paths(const uint8_t* data, size_t at, size_t end) {
    while (at + 4 <= end) {
        uint8_t type = data[at], subtype = data[at + 1];
        size_t length = le16(data + at + 2);
        if (length < 4 || at + length > end || type == 0x7F) return;
        if (type == 4 && subtype == 4 && length > 4) {
            uint16_t path[TEXT_LIMIT];
            size_t count = 0, after;
            if (!utf16_text(data, at + 4, at + length, path, &count, &after)) {
                count = 0;  // no NUL inside the node: its whole content
                for (size_t p = at + 4; p + 1 < at + length && count < TEXT_LIMIT; p += 2) path[count++] = le16(data + p);
            }
            console_put_string("        ");
            print_utf16(path, count);
            new_line();
        }
        at += length;
    }
}

}  // namespace

bool print_boot_entry(uint16_t number, const uint8_t* data, size_t size, bool os_only) {
    if (size <= 7) return false;
    uint16_t description[TEXT_LIMIT];
    size_t count, after;
    if (!utf16_text(data, 6, size, description, &count, &after)) return false;
    if (os_only && !names_an_os(description, count)) return false;
    console_put_string("Boot");
    print_hex_byte(static_cast<uint8_t>(number >> 8));
    print_hex_byte(static_cast<uint8_t>(number));
    console_put_string("  ");
    print_utf16(description, count);
    new_line();
    size_t list_end = after + le16(data + 4);
    print_file_paths(data, after, list_end < size ? list_end : size);
    return true;
}

void print_utf16(const uint16_t* text, size_t count) {
    for (size_t i = 0; i < count && text[i]; i++)
        console_put_char(text[i] >= 32 && text[i] <= 126 ? static_cast<uint8_t>(text[i]) : '?');
}


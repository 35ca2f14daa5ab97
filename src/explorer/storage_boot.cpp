// BOOT and OS: the firmware's boot entries and a best-effort look for
// installed operating systems on the mounted volumes.
#include <cstring>

#include "console/console.h"
#include "explorer/explorer_output.h"
#include "explorer/storage.h"
#include "explorer/volume_paths.h"
#include "platform/efi_variables.h"
#include "platform/volumes.h"

namespace {

constexpr size_t BOOT_ORDER_CAPACITY = 1024;
constexpr size_t BOOT_ENTRY_CAPACITY = 65536;
constexpr size_t TEXT_LIMIT = 255;

uint8_t entry_data[BOOT_ENTRY_CAPACITY];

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

// One Boot#### entry; true when it was printed.
bool print_boot_entry(uint16_t number, size_t size, bool os_only) {
    if (size <= 7) return false;
    uint16_t description[TEXT_LIMIT];
    size_t count, after;
    if (!utf16_text(entry_data, 6, size, description, &count, &after)) return false;
    if (os_only && !names_an_os(description, count)) return false;
    console_put_string("Boot");
    print_hex_byte(static_cast<uint8_t>(number >> 8));
    print_hex_byte(static_cast<uint8_t>(number));
    console_put_string("  ");
    print_utf16(description, count);
    new_line();
    size_t list_end = after + le16(entry_data + 4);
    print_file_paths(entry_data, after, list_end < size ? list_end : size);
    return true;
}

bool probe(const char* root_relative, uint32_t volume, PathKind kind) {
    char full[VOLUME_PATH_CAPACITY];
    return build_volume_path(volume, root_relative, full) && platform_path_kind(full) == kind;
}

// The findings on one volume; returns how many lines it printed.
int probe_volume(uint32_t volume, const char* root) {
    struct Probe {
        const char* path;
        PathKind kind;
        const char* text;
        bool names_root;
    };
    static const Probe probes[] = {
        {"Windows/System32", PathKind::Directory, "  Windows installation on volume ", true},
        {"etc/os-release", PathKind::File, "  Linux installation on volume ", true},
        {"EFI/Microsoft/Boot/bootmgfw.efi", PathKind::File, "  Windows Boot Manager files on volume ", false},
        {"EFI/ubuntu", PathKind::Directory, "  Ubuntu EFI files on volume ", false},
        {"EFI/debian", PathKind::Directory, "  Debian EFI files on volume ", false},
        {"EFI/fedora", PathKind::Directory, "  Fedora EFI files on volume ", false},
        {"EFI/opensuse", PathKind::Directory, "  openSUSE EFI files on volume ", false},
    };
    int findings = 0;
    for (const Probe& p : probes) {
        if (!probe(p.path, volume, p.kind)) continue;
        console_put_string(p.text);
        print_decimal(volume);
        if (p.names_root) {
            console_put_string(" (");
            console_put_string(root);
            console_put_char(')');
        }
        new_line();
        findings++;
    }
    return findings;
}

}  // namespace

void print_utf16(const uint16_t* text, size_t count) {
    for (size_t i = 0; i < count && text[i]; i++)
        console_put_char(text[i] >= 32 && text[i] <= 126 ? static_cast<uint8_t>(text[i]) : '?');
}

bool list_boot_entries(bool os_only) {
    uint8_t order[BOOT_ORDER_CAPACITY];
    size_t n = platform_read_efi_global_variable("BootOrder", order, sizeof order);
    if (n == 0 || n % 2 != 0) return false;
    bool printed = false;
    for (size_t i = 0; i < n; i += 2) {
        uint16_t number = le16(order + i);
        char name[16] = "Boot";
        const char hex[] = "0123456789ABCDEF";
        for (int k = 0; k < 4; k++) name[4 + k] = hex[(number >> (12 - 4 * k)) & 15];
        size_t size = platform_read_efi_global_variable(name, entry_data, sizeof entry_data);
        if (size > 0 && print_boot_entry(number, size, os_only)) printed = true;
    }
    return printed;
}

void storage_boot(const char*) {
    if (!list_boot_entries(false))
        print_line("UEFI boot variables unavailable. Root/firmware access may be required.");
}

void storage_os(const char*) {
    print_line("Best-effort operating-system detection:");
    int findings = 0;
    VolumeInfo v;
    for (uint32_t volume = 0; platform_volume(static_cast<int>(volume), &v); volume++)
        findings += probe_volume(volume, v.root);
    if (list_boot_entries(true)) findings++;
    if (findings == 0) print_line("  No recognizable installed OS was exposed through mounted volumes/UEFI entries.");
    print_line("Detection is heuristic; hidden/unmounted filesystems may contain additional OSs.");
}

// BOOT and OS: the firmware's boot entries and a best-effort look for
// installed operating systems on the mounted volumes.
#include <cstring>

#include "console/console.h"
#include "explorer/boot_entries.h"
#include "explorer/explorer_output.h"
#include "explorer/storage.h"
#include "explorer/volume_paths.h"
#include "platform/efi_variables.h"
#include "platform/volumes.h"

namespace {

constexpr size_t BOOT_ORDER_CAPACITY = 1024;
constexpr size_t BOOT_ENTRY_CAPACITY = 65536;

// Scratch space for one boot entry at a time, overwritten by the next; static because 64 KiB is a
// lot for the stack.
uint8_t entry_data[BOOT_ENTRY_CAPACITY];

bool probe(const char* root_relative, uint32_t volume, PathKind kind) {
    char full[VOLUME_PATH_CAPACITY];
    // The kind must match too: a plain file called EFI/ubuntu is no finding. A path that cannot be
    // built counts as absent.
    return build_volume_path(volume, root_relative, full) && platform_path_kind(full) == kind;
}

// The findings on one volume; returns how many lines it printed.
int probe_volume(uint32_t volume, const char* root) {
    struct Probe {
        const char* path;
        PathKind kind;
        const char* text;
        // Set for the installations themselves, whose line also shows where the volume is mounted.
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
        // The probes are independent, so one volume can print several lines, for example a Windows
        // installation and its boot manager files.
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

bool list_boot_entries(bool os_only) {
    uint8_t order[BOOT_ORDER_CAPACITY];
    size_t n = platform_read_efi_global_variable("BootOrder", order, sizeof order);
    // The order is a list of two-byte numbers, so an odd size cannot be a valid one; it is treated
    // like a missing variable.
    if (n == 0 || n % 2 != 0) return false;
    bool printed = false;
    for (size_t i = 0; i < n; i += 2) {
        uint16_t number = static_cast<uint16_t>(order[i] | order[i + 1] << 8);
        // The rest of the array is zero-filled, which terminates the name after the four digits
        // written below.
        char name[16] = "Boot";
        const char hex[] = "0123456789ABCDEF";
        // Takes the digits from the highest down, in upper case as the variable names need them:
        // number 26 is 001A and gives "Boot001A".
        for (int k = 0; k < 4; k++) name[4 + k] = hex[(number >> (12 - 4 * k)) & 15];
        size_t size = platform_read_efi_global_variable(name, entry_data, sizeof entry_data);
        // An entry named in the order but unreadable is passed over. The result turns true only
        // when print_boot_entry accepts one, so with os_only a list full of other entries still
        // returns false.
        if (size > 0 && print_boot_entry(number, entry_data, size, os_only)) printed = true;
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
    // Volumes are numbered from 0 without gaps here: the first number that platform_volume refuses
    // ends the search.
    for (uint32_t volume = 0; platform_volume(static_cast<int>(volume), &v); volume++)
        findings += probe_volume(volume, v.root);
    // However many entries are listed, they count as one finding, since only zero or not zero
    // matters below.
    if (list_boot_entries(true)) findings++;
    if (findings == 0) print_line("  No recognizable installed OS was exposed through mounted volumes/UEFI entries.");
    print_line("Detection is heuristic; hidden/unmounted filesystems may contain additional OSs.");
}

// Boot entries as the firmware stores them: the description and the file
// paths of the device-path list are printed, other nodes passed over, and
// broken or (with the OS filter) foreign entries left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/boot_entries.h"
#include "statement_runner.h"
#include "test_support.h"

namespace {

void put_utf16(std::vector<uint8_t>& d, const char* text, bool with_nul = true) {
    for (const char* p = text; *p; p++) d.insert(d.end(), {uint8_t(*p), 0});
    if (with_nul) d.insert(d.end(), {0, 0});
}

void node(std::vector<uint8_t>& list, uint8_t type, uint8_t subtype, const std::vector<uint8_t>& content) {
    uint16_t length = uint16_t(4 + content.size());
    list.insert(list.end(), {type, subtype, uint8_t(length), uint8_t(length >> 8)});
    list.insert(list.end(), content.begin(), content.end());
}

// An EFI_LOAD_OPTION: attributes, list length, description, device paths.
std::vector<uint8_t> load_option(const char* description, const char* file_path) {
    std::vector<uint8_t> list, path;
    node(list, 4, 1, std::vector<uint8_t>(38, 7));  // a hard-drive node, passed over
    put_utf16(path, file_path);
    node(list, 4, 4, path);
    node(list, 0x7F, 0xFF, {});
    node(list, 4, 4, path);  // after the end node: never reached
    std::vector<uint8_t> d = {1, 0, 0, 0, uint8_t(list.size()), uint8_t(list.size() >> 8)};
    put_utf16(d, description);
    d.insert(d.end(), list.begin(), list.end());
    return d;
}

std::string printed_entry(uint16_t number, const std::vector<uint8_t>& d, bool os_only, bool* shown) {
    prepare_test_interpreter();
    record_console();
    *shown = print_boot_entry(number, d.data(), d.size(), os_only);
    return printed_text();
}

TEST(BootEntries, DescriptionAndFilePaths) {
    bool shown;
    auto d = load_option("ubuntu", "\\EFI\\ubuntu\\shimx64.efi");
    EXPECT_EQ(printed_entry(0x0A03, d, false, &shown), "Boot0A03  ubuntu\n        \\EFI\\ubuntu\\shimx64.efi\n");
    EXPECT_TRUE(shown);
    EXPECT_EQ(printed_entry(3, d, true, &shown), "Boot0003  ubuntu\n        \\EFI\\ubuntu\\shimx64.efi\n");
}

TEST(BootEntries, EntriesLeftOut) {
    bool shown;
    auto shell = load_option("UEFI Shell", "\\shell.efi");
    EXPECT_EQ(printed_entry(1, shell, true, &shown), "");
    EXPECT_FALSE(shown);
    std::vector<uint8_t> tiny = {1, 0, 0, 0, 0, 0, 'A'};
    EXPECT_EQ(printed_entry(1, tiny, false, &shown), "");
    std::vector<uint8_t> unterminated = {1, 0, 0, 0, 0, 0};
    put_utf16(unterminated, "Windows Boot Manager", false);
    EXPECT_EQ(printed_entry(1, unterminated, false, &shown), "");
    EXPECT_FALSE(shown);
}

TEST(BootEntries, ListLengthCutsTheWalk) {
    bool shown;
    auto d = load_option("Fedora", "\\EFI\\fedora\\grubx64.efi");
    d[4] = 42;  // the list ends inside the file-path node: only the first node is seen
    d[5] = 0;
    EXPECT_EQ(printed_entry(0x10, d, true, &shown), "Boot0010  Fedora\n");
    EXPECT_TRUE(shown);
}

}  // namespace

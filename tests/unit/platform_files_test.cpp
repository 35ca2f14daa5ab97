// The POSIX file primitives: an OUTPUT file replaces the old one only when
// committed, through a link to the file it names; renames never overwrite;
// only regular files count as programs; folder listings are sorted.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "platform/process_memory.h"

namespace {

// Runs the file primitives against real files in a temporary folder, which the fixture makes for
// each of its tests and removes afterwards. Contents are prepared and inspected with standard
// streams through write and read, so what a primitive did is seen independently of it. entry_count
// lists the folder to show whether a stray file was left behind. The full-name test at the end
// stands outside the fixture and makes and removes a folder of its own.
class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/corvale_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const char* name) const { return folder + "/" + name; }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // test opens the same file.
    void write(const char* name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::string read(const char* name) const {
        std::ifstream in(path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Gives -1 for a folder that cannot be opened, which no expected count can match. A folder
    // with one file counts as 1, so the "." and ".." entries must not be reported.
    int entry_count() const {
        FolderSearch search;
        if (!open_folder(folder.c_str(), &search)) return -1;
        FolderEntry e;
        int n = 0;
        while (next_folder_entry(&search, &e)) n++;
        close_folder(&search);
        return n;
    }

    std::string folder;
};

TEST_F(PlatformFiles, OutputReplacesTheOldFileOnlyWhenCommitted) {
    write("f.txt", "old");
    FileHandle h = open_file_for_mode(path("f.txt").c_str(), MODE_OUTPUT);
    ASSERT_NE(h, NO_FILE);
    EXPECT_EQ(write_file_bytes(h, "new text", 8), 8);
    EXPECT_EQ(file_size(h), 8u);
    // The handle already reports 8 bytes, yet a reader that opens the name still gets the old
    // text: new data stays apart until the commit.
    EXPECT_EQ(read("f.txt"), "old");
    // Closing with false discards the new text, and that counts as success.
    EXPECT_TRUE(close_file(h, false));
    EXPECT_EQ(read("f.txt"), "old");
    EXPECT_EQ(entry_count(), 1);  // the unfinished file is gone

    h = open_file_for_mode(path("f.txt").c_str(), MODE_OUTPUT);
    ASSERT_NE(h, NO_FILE);
    write_file_bytes(h, "new", 3);
    EXPECT_TRUE(close_file(h, true));
    EXPECT_EQ(read("f.txt"), "new");
    EXPECT_EQ(entry_count(), 1);
}

TEST_F(PlatformFiles, OutputThroughALinkReplacesTheFileItNames) {
    write("target.txt", "old");
    // A relative link target is resolved from the folder of the link, so this names target.txt
    // beside it.
    ASSERT_EQ(symlink("target.txt", path("link.txt").c_str()), 0);
    FileHandle h = open_file_for_mode(path("link.txt").c_str(), MODE_OUTPUT);
    ASSERT_NE(h, NO_FILE);
    write_file_bytes(h, "new", 3);
    EXPECT_TRUE(close_file(h, true));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not show that the link had
    // been replaced by a regular file.
    ASSERT_EQ(lstat(path("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read("target.txt"), "new");
}

TEST_F(PlatformFiles, AppendAndRandomKeepWhatIsThere) {
    write("a.txt", "abc");
    FileHandle h = open_file_for_mode(path("a.txt").c_str(), MODE_APPEND);
    ASSERT_NE(h, NO_FILE);
    write_file_bytes(h, "de", 2);
    close_file(h, true);
    EXPECT_EQ(read("a.txt"), "abcde");
    h = open_file_for_mode(path("a.txt").c_str(), MODE_RANDOM);
    // Writing one byte at offset 1 turns "abcde" into "aXcde": the open must neither truncate the
    // file nor force writes to its end.
    ASSERT_TRUE(seek_file(h, 1));
    write_file_bytes(h, "X", 1);
    close_file(h, true);
    EXPECT_EQ(read("a.txt"), "aXcde");
}

TEST_F(PlatformFiles, FoldersAreNeverOpenedAsFiles) {
    // The failing mode is printed as a number, since one loop covers all four.
    for (FileMode mode : {MODE_INPUT, MODE_OUTPUT, MODE_APPEND, MODE_RANDOM})
        EXPECT_EQ(open_file_for_mode(folder.c_str(), mode), NO_FILE) << int(mode);
    EXPECT_EQ(open_file_for_mode("", MODE_INPUT), NO_FILE);
}

TEST_F(PlatformFiles, OnlyRegularFilesArePrograms) {
    write("p.bas", "10 END\r\n");
    FileHandle h;
    EXPECT_EQ(open_regular_file(path("p.bas").c_str(), &h), OpenResult::Opened);
    close_file(h, false);
    EXPECT_EQ(open_regular_file(path("missing.bas").c_str(), &h), OpenResult::Missing);
    EXPECT_EQ(open_regular_file(folder.c_str(), &h), OpenResult::NotRegular);
    EXPECT_EQ(open_regular_file("/dev/null", &h), OpenResult::NotRegular);
    // A plain blocking open of a pipe for reading waits for a writer, and none comes here, so such
    // an open would hang the test.
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(open_regular_file(path("pipe").c_str(), &h), OpenResult::NotRegular);  // and does not wait
}

TEST_F(PlatformFiles, RenameNeverOverwrites) {
    write("a.txt", "A");
    write("b.txt", "B");
    // POSIX rename replaces an existing target without a word, so the refusal has to come from
    // rename_file, and both files must survive it.
    EXPECT_FALSE(rename_file(path("a.txt").c_str(), path("b.txt").c_str()));
    EXPECT_EQ(read("a.txt"), "A");
    EXPECT_EQ(read("b.txt"), "B");
    EXPECT_TRUE(rename_file(path("a.txt").c_str(), path("c.txt").c_str()));
    EXPECT_EQ(read("c.txt"), "A");
}

TEST_F(PlatformFiles, FolderListingIsSortedWithoutRegardToCase) {
    write("b.txt", "");
    write("A.TXT", "");
    ASSERT_EQ(mkdir(path("c").c_str(), 0700), 0);
    FolderSearch search;
    ASSERT_TRUE(open_folder(folder.c_str(), &search));
    FolderEntry e;
    std::string names;
    while (next_folder_entry(&search, &e)) names += std::string(e.name) + (e.is_folder ? "/ " : " ");
    close_folder(&search);
    EXPECT_EQ(names, "A.TXT b.txt c/ ");
}

TEST_F(PlatformFiles, OwnMemoryCopiesStopAtUnmappedPages) {
    char source[16] = "memory image";
    char copy[16] = {};
    EXPECT_EQ(copy_from_own_memory(reinterpret_cast<uint64_t>(source), copy, 16), 16u);
    EXPECT_STREQ(copy, "memory image");
    // Address 8 lies in the first page, which is normally unmapped. The copy must report 0 bytes
    // and not crash the process.
    EXPECT_EQ(copy_from_own_memory(8, copy, 16), 0u);
    EXPECT_EQ(copy_to_own_memory(8, copy, 16), 0u);
}

}  // namespace

TEST(PlatformFullNames, OneFileHasOneFullNameWhetherItExistsOrNot) {
    char pattern[] = "/tmp/corvale_names_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The temporary folder may itself be reached through a link, so its canonical name is taken
    // first; otherwise the resolved names below would not begin with this prefix.
    std::string folder = std::filesystem::canonical(pattern).string();
    std::filesystem::create_directory(folder + "/sub");
    std::ofstream(folder + "/f.txt") << "x";
    std::filesystem::create_symlink("f.txt", folder + "/link.txt");
    char a[4096], b[4096];
    ASSERT_TRUE(full_file_name((folder + "/sub/../f.txt").c_str(), a, sizeof a));
    EXPECT_EQ(std::string(a), folder + "/f.txt");
    ASSERT_TRUE(full_file_name((folder + "/link.txt").c_str(), b, sizeof b));
    EXPECT_STREQ(a, b);
    // The last part of a path may be missing as long as its folder exists; two lines below, the
    // folder is missing as well and the call fails.
    ASSERT_TRUE(full_file_name((folder + "/sub/../new.txt").c_str(), a, sizeof a));
    EXPECT_EQ(std::string(a), folder + "/new.txt");
    EXPECT_FALSE(full_file_name((folder + "/missing/new.txt").c_str(), a, sizeof a));
    EXPECT_FALSE(full_file_name("", a, sizeof a));
    // A buffer of 8 bytes is too small for this path, and the call fails instead of giving a cut
    // name.
    EXPECT_FALSE(full_file_name((folder + "/f.txt").c_str(), a, 8));
    std::filesystem::remove_all(folder);
}

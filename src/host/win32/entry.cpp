// The executable's entry point on Windows. Standard input and output are
// put in binary mode, so that a transcript is byte for byte the same as on
// other systems (no CR added before LF, no end of input at 0x1A), and the
// command line is split by the interpreter's own rule (double quotes group,
// no escapes) from the wide command line, in the ANSI code page.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "interp/command_line.h"

int corvale_main(int argc, char** argv);

namespace {

// A character the code page lacks becomes "?", which no file name holds,
// rather than a best-fit look-alike that could name another file.
std::string ansi_command_line() {
    const wchar_t* wide = GetCommandLineW();
    if (!wide || !wide[0]) return {};
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string line(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, line.data(), n, nullptr, nullptr);
    line.resize(static_cast<size_t>(n - 1));
    return line;
}

}  // namespace

int main() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::string line = ansi_command_line();
    std::vector<std::string> words;
    const char* p = line.c_str();
    const char* start;
    size_t length;
    while (next_command_line_word(p, &start, &length)) words.emplace_back(start, length);
    if (words.empty()) words.emplace_back("corvale");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return corvale_main(static_cast<int>(words.size()), argv.data());
}

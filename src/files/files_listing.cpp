// FILES and DIR: the names of a folder that match a wildcard pattern, one
// per line or in wide columns, optionally with every subfolder and a pause
// after each page.
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "exec/error_state.h"
#include "files/file_names.h"
#include "files/file_statements.h"
#include "files/wildcard.h"
#include "interp/key_queue.h"
#include "platform/files.h"

namespace {

constexpr uint8_t LIST_SUBFOLDERS = 1, LIST_WIDE = 2, LIST_PAGES = 4;
constexpr int DEEPEST_FOLDER = 64;
constexpr size_t FOLDER_PATH = 4096;

struct Listing {
    uint8_t flags;
    uint32_t width;
    uint32_t page_lines;
    uint32_t column_width;
    uint32_t line_fill;
    uint32_t lines;
    bool aborted;
    const char* pattern;
};

// Columns of a wide listing: the whole width below 36, half below 64,
// else a quarter; at least 8 and never more than the width.
uint32_t wide_column_width(uint32_t width) {
    uint32_t c = width < 36 ? width : width < 64 ? width / 2 : width / 4;
    if (c < 8) c = 8;
    return c > width ? width : c;
}

// A line that filled the row exactly has already wrapped to the next row;
// a line break there would leave an empty row between the lines.
void end_line(Listing* l) {
    if (l->line_fill == 0 || l->line_fill % l->width != 0) console_put_char(13);
    l->lines++;
    l->line_fill = 0;
    if (!(l->flags & LIST_PAGES) || l->lines < l->page_lines) return;
    console_put_string("-- press any key; ESC aborts --");
    l->aborted = wait_key_or_break();
    console_put_char(13);
    l->lines = 0;
}

void end_wide_line(Listing* l) {
    if (l->line_fill > 0) end_line(l);
}

// A name in a column: folders in brackets, a name too long for the column
// cut and marked with ~.
void show_wide(Listing* l, const FolderEntry& e) {
    uint32_t c = l->column_width;
    if (l->line_fill > 0 && l->line_fill + c > l->width) end_line(l);
    if (l->aborted) return;
    uint32_t room = e.is_folder ? (c > 3 ? c - 3 : 0) : c - 1;
    size_t length = std::strlen(e.name);
    char cell[300];
    size_t n = 0;
    if (e.is_folder) cell[n++] = '[';
    if (length > room) {
        size_t keep = room > 0 ? room - 1 : 0;  // a window narrower than 4 columns
        std::memcpy(cell + n, e.name, keep);
        n += keep;
        cell[n++] = '~';
    } else {
        std::memcpy(cell + n, e.name, length);
        n += length;
    }
    if (e.is_folder) cell[n++] = ']';
    while (n < c) cell[n++] = ' ';
    cell[n] = 0;
    console_put_string(cell);
    l->line_fill += c;
}

void show_entry(Listing* l, const FolderEntry& e) {
    if (l->flags & LIST_WIDE) {
        show_wide(l, e);
        return;
    }
    console_put_string(e.name);
    l->line_fill = static_cast<uint32_t>(std::strlen(e.name));
    end_line(l);
}

// Names that begin with a dot are hidden files, among them the unfinished
// copy of a file open for OUTPUT; only a pattern with a leading dot lists them.
bool hidden_from(const Listing* l, const char* name) { return name[0] == '.' && l->pattern[0] != '.'; }

void list_folder(Listing* l, const char* folder, int depth);

void list_subfolders(Listing* l, const char* folder, int depth) {
    FolderSearch search;
    if (!open_folder(folder, &search)) return;
    FolderEntry e;
    while (!l->aborted && next_folder_entry(&search, &e)) {
        if (!e.is_folder || e.is_link || hidden_from(l, e.name)) continue;
        char path[FOLDER_PATH];
        size_t n = std::strlen(folder);
        const char* separator = n && folder[n - 1] == '/' ? "" : "/";
        if (std::snprintf(path, sizeof path, "%s%s%s", folder, separator, e.name) >= static_cast<int>(sizeof path))
            continue;
        list_folder(l, path, depth + 1);
    }
    close_folder(&search);
}

void list_folder(Listing* l, const char* folder, int depth) {
    if (l->aborted || depth > DEEPEST_FOLDER) return;
    if (l->flags & LIST_SUBFOLDERS) {
        end_wide_line(l);
        if (l->lines > 0 && !l->aborted) end_line(l);
        if (l->aborted) return;
        console_put_string("Directory of ");
        console_put_string(folder);
        end_line(l);
    }
    FolderSearch search;
    if (open_folder(folder, &search)) {
        FolderEntry e;
        while (!l->aborted && next_folder_entry(&search, &e))
            if (!hidden_from(l, e.name) && match_wildcard(l->pattern, e.name)) show_entry(l, e);
        close_folder(&search);
    }
    if (!l->aborted) end_wide_line(l);
    if (l->flags & LIST_SUBFOLDERS) list_subfolders(l, folder, depth);
}

// , S / , W / , P in any order, repeated or not.
bool read_options(Token*& cursor, uint8_t* flags) {
    while (cursor->kind == ',') {
        cursor++;
        if (is_ident(cursor, "S")) *flags |= LIST_SUBFOLDERS;
        else if (is_ident(cursor, "W")) *flags |= LIST_WIDE;
        else if (is_ident(cursor, "P")) *flags |= LIST_PAGES;
        else { raise_error("Expected S, W or P"); return false; }
        cursor++;
    }
    return statement_ends_here(cursor);
}

// The folder and the name pattern of a FILES pattern, split at its last
// separator.
void split_pattern(char* pattern, const char** folder, const char** names) {
    char* last = nullptr;
    for (char* p = pattern; *p; p++)
        if (*p == '/' || *p == '\\') last = p;
    if (!last) {
        *folder = ".";
        *names = pattern[0] ? pattern : "*";
        return;
    }
    *names = last[1] ? last + 1 : "*";
    if (last == pattern) {
        *folder = "/";
        return;
    }
    *last = 0;
    *folder = pattern;
}

}  // namespace

void stmt_files(Token*& cursor) {
    cursor++;
    char pattern[PATTERN_LIMIT + 1] = "";
    if (!is_statement_end(cursor) && cursor->kind != ',' && !name_argument(cursor, pattern, PATTERN_LIMIT)) return;
    Listing l = {};
    if (!read_options(cursor, &l.flags)) return;
    TextArea area = effective_text_area();
    l.width = area.columns();
    l.page_lines = area.rows() > 2 ? area.rows() - 1 : 1;
    l.column_width = wide_column_width(l.width);
    const char* folder;
    split_pattern(pattern, &folder, &l.pattern);
    list_folder(&l, folder, 0);
    if (!l.aborted) end_wide_line(&l);
}

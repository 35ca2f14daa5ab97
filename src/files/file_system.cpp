// KILL, NAME, CHDIR, MKDIR and RMDIR.
#include "exec/error_state.h"
#include "files/channels.h"
#include "files/file_names.h"
#include "files/file_statements.h"
#include "platform/files.h"

namespace {

// CHDIR, MKDIR and RMDIR: a path of at most 511 characters, never empty.
void folder_statement(Token*& cursor, bool (*operation)(const char*), const char* failure) {
    cursor++;
    char path[PATH_LIMIT + 1];
    if (!name_argument(cursor, path, PATH_LIMIT) || !statement_ends_here(cursor)) return;
    if (!path[0]) { raise_error("Path not found"); return; }
    if (!operation(path)) raise_error(failure);
}

}  // namespace

void stmt_kill(Token*& cursor) {
    cursor++;
    char name[NAME_LIMIT + 1];
    if (!name_argument(cursor, name, NAME_LIMIT) || !statement_ends_here(cursor) || refuse_file_in_use(name)) return;
    if (!delete_file(name)) raise_error("File not found");
}

// NAME never replaces an existing file: a rename onto one fails.
void stmt_name(Token*& cursor) {
    cursor++;
    char old_name[PATH_LIMIT + 1], new_name[PATH_LIMIT + 1];
    if (!name_argument(cursor, old_name, PATH_LIMIT)) return;
    if (cursor->kind != KW_AS) { raise_error("Expected AS"); return; }
    cursor++;
    if (!name_argument(cursor, new_name, PATH_LIMIT) || !statement_ends_here(cursor) || refuse_file_in_use(old_name))
        return;
    if (!rename_file(old_name, new_name)) raise_error("File not found");
}

void stmt_chdir(Token*& cursor) { folder_statement(cursor, change_folder, "Path not found"); }
void stmt_mkdir(Token*& cursor) { folder_statement(cursor, make_folder, "Path/File access error"); }
void stmt_rmdir(Token*& cursor) { folder_statement(cursor, remove_folder, "Path/File access error"); }

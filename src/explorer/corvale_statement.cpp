// CORVALE: the monitor, or one of its views straight from BASIC.
#include <cstring>

#include "exec/error_state.h"
#include "explorer/explorer.h"
#include "explorer/landmarks.h"
#include "explorer/monitor.h"

void stmt_corvale(Token*& cursor) {
    cursor++;
    if (is_statement_end(cursor)) {
        run_machine_explorer();
        return;
    }
    if (cursor->kind != TK_IDENT || !is_statement_end(cursor + 1)) { raise_error("Syntax Error"); return; }
    char word[32];
    std::strncpy(word, cursor->name, 31);
    word[31] = 0;
    if (std::strcmp(word, "LANDMARKS") == 0) list_landmarks();
    else if (std::strcmp(word, "MEMMAP") == 0 || std::strcmp(word, "MAP") == 0) list_memory_map();
    else if (std::strcmp(word, "INFO") == 0) show_machine_info();
    else { raise_error("Syntax Error"); return; }
    cursor++;
}

// GET # and PUT # until random-access files exist: no channel can be open.
#include "exec/error_state.h"
#include "files/record_io.h"

void stmt_get_record(Token*&) { raise_error("Bad file number"); }

void stmt_put_record(Token*&) { raise_error("Bad file number"); }

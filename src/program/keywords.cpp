// The keyword table, sorted by code. The codes are fixed; a handler of
// nullptr makes the keyword a "Syntax Error" as the first word of a
// statement (words that only continue statements, and the commands that
// exist only as the first word of a typed line). Each entry also carries
// its HELP topic: category, place in the index and description.
#include "program/keywords.h"

#include <cctype>

#include "console/console_statements.h"
#include "console/input.h"
#include "console/print.h"
#include "eval/user_functions.h"
#include "exec/data_read.h"
#include "exec/debug_aids.h"
#include "exec/event_timers.h"
#include "exec/listings.h"
#include "exec/statements.h"
#include "explorer/explorer.h"
#include "files/packed_program.h"
#include "files/file_statements.h"
#include "files/program_files.h"
#include "graphics/graphics_statements.h"
#include "program/editing.h"

const Keyword keyword_table[] = {
    {"MOD", KW_MOD, nullptr,
     {HELP_SYNTAX, 8, "a MOD b - remainder of the integer division"}},
    {"DEFINT", KW_DEFINT, stmt_deftype,
     {HELP_DATA, 6, "DEFINT letter[-letter][,...] - names starting with these letters are INTEGER"}},
    {"DEFLNG", KW_DEFLNG, stmt_deftype,
     {HELP_DATA, 7, "DEFLNG letter[-letter][,...] - names starting with these letters are LONG"}},
    {"DEFI64", KW_DEFI64, stmt_deftype,
     {HELP_DATA, 5, "DEFI64 letter[-letter][,...] - names starting with these letters are INT64"}},
    {"DEFSNG", KW_DEFSNG, stmt_deftype,
     {HELP_DATA, 8, "DEFSNG letter[-letter][,...] - names starting with these letters are SINGLE"}},
    {"DEFDBL", KW_DEFDBL, stmt_deftype,
     {HELP_DATA, 4, "DEFDBL letter[-letter][,...] - names starting with these letters are DOUBLE"}},
    {"DEFSTR", KW_DEFSTR, stmt_deftype,
     {HELP_DATA, 9, "DEFSTR letter[-letter][,...] - names starting with these letters are STRING"}},
    {"END", KW_END, stmt_end,
     {HELP_PROGRAM, 8, "END - end the program and close all files"}},
    {"FOR", KW_FOR, stmt_for,
     {HELP_FLOW, 2, "FOR var = start TO limit [STEP step] - repeat up to NEXT until var passes limit"}},
    {"NEXT", KW_NEXT, stmt_next,
     {HELP_FLOW, 6, "NEXT [var] - end of a FOR loop"}},
    {"DATA", KW_DATA, stmt_data,
     {HELP_DATA, 2, "DATA item[,item...] - constants for READ"}},
    {"INPUT", KW_INPUT, stmt_input,
     {HELP_IO, 5, "INPUT [\"prompt\";] var[,var...] | INPUT #n, var[,var...] - read values from the keyboard or a file"}},
    {"DIM", KW_DIM, stmt_dim,
     {HELP_DATA, 10, "DIM name(upper[,upper...])[,...] - create arrays of up to 4 dimensions"}},
    {"READ", KW_READ, stmt_read,
     {HELP_DATA, 13, "READ var[,var...] - take the next DATA items"}},
    {"LET", KW_LET, stmt_let,
     {HELP_SYNTAX, 7, "[LET] var = expression - assignment"}},
    {"GOTO", KW_GOTO, stmt_goto,
     {HELP_FLOW, 4, "GOTO line - continue at line; the line may be an expression"}},
    {"RUN", KW_RUN, stmt_run,
     {HELP_PROGRAM, 16, "RUN - clear variables, close files and run the program from its first line"}},
    {"IF", KW_IF, stmt_if,
     {HELP_FLOW, 5, "IF condition THEN statements|line [ELSE statements|line] - conditional execution; IF condition GOTO line"}},
    {"RESTORE", KW_RESTORE, stmt_restore,
     {HELP_DATA, 14, "RESTORE [line] - read DATA again from the start or from line"}},
    {"GOSUB", KW_GOSUB, stmt_gosub,
     {HELP_FLOW, 3, "GOSUB line - call the subroutine at line; RETURN comes back"}},
    {"RETURN", KW_RETURN, stmt_return,
     {HELP_FLOW, 9, "RETURN - return from a GOSUB subroutine"}},
    {"REM", KW_REM, stmt_rem,
     {HELP_PROGRAM, 19, "REM text | ' text - remark: the rest of the line is ignored"}},
    {"STOP", KW_STOP, stmt_stop,
     {HELP_PROGRAM, 18, "STOP - halt the program with Break; CONT continues after it"}},
    {"PRINT", KW_PRINT, stmt_print,
     {HELP_IO, 9, "PRINT [#n,|@n,] [items | USING fmt$; values | WRAP text | JUSTIFY text] - write values; ; joins, , tabs to the next zone; ? is short for PRINT"}},
    {"CLEAR", KW_CLEAR, stmt_clear,
     {HELP_DATA, 1, "CLEAR - erase all variables, arrays and strings"}},
    {"LIST", KW_LIST, nullptr,
     {HELP_PROGRAM, 10, "LIST [n | n- | n-m | -m | ERL] [NOWAIT] - list program lines a screen at a time; ESC aborts"}},
    {"NEW", KW_NEW, stmt_new,
     {HELP_PROGRAM, 14, "NEW - erase program and variables, remove breakpoints and TRACE, TRON off"}},
    {"AND", KW_AND, nullptr,
     {HELP_SYNTAX, 1, "a AND b - bitwise and; true (-1) when both are true"}},
    {"OR", KW_OR, nullptr,
     {HELP_SYNTAX, 10, "a OR b - bitwise or"}},
    {"NOT", KW_NOT, nullptr,
     {HELP_SYNTAX, 9, "NOT a - bitwise complement"}},
    {"XOR", KW_XOR, nullptr,
     {HELP_SYNTAX, 17, "a XOR b - bitwise exclusive or"}},
    {"EQV", KW_EQV, nullptr,
     {HELP_SYNTAX, 5, "a EQV b - bitwise equivalence"}},
    {"IMP", KW_IMP, nullptr,
     {HELP_SYNTAX, 6, "a IMP b - bitwise implication"}},
    {"RANDOMIZE", KW_RANDOMIZE, stmt_randomize,
     {HELP_SYNTAX, 11, "RANDOMIZE [seed] - restart RND from seed, or from the time of day"}},
    {"SWAP", KW_SWAP, stmt_swap,
     {HELP_DATA, 15, "SWAP var1, var2 - exchange the values of two variables of one type"}},
    {"PSET", KW_PSET, stmt_pset,
     {HELP_GRAPHICS, 12, "PSET (x,y)[, colour] - set a pixel, in the foreground colour by default"}},
    {"PRESET", KW_PRESET, stmt_preset,
     {HELP_GRAPHICS, 11, "PRESET (x,y)[, colour] - set a pixel, in the background colour by default"}},
    {"LINE", KW_LINE, stmt_graphics_line,
     {HELP_GRAPHICS, 7, "LINE [(x1,y1)]-(x2,y2)[,[colour][,B|BF]] - draw a line or a box; LINE INPUT reads a whole line"}},
    {"ELSE", KW_ELSE, stmt_else,
     {HELP_SYNTAX, 4, "ELSE - the other branch of IF"}},
    {"CIRCLE", KW_CIRCLE, stmt_circle,
     {HELP_GRAPHICS, 2, "CIRCLE (x,y), radius[, colour] - draw a circle"}},
    {"PAINT", KW_PAINT, stmt_paint,
     {HELP_GRAPHICS, 9, "PAINT (x,y)[, colour] or PAINT (x,y), r,g,b[, border] - fill up to the border colour (the paint colour by default)"}},
    {"GET", KW_GET, stmt_get,
     {HELP_FILES, 11, "GET [#]n[,record] - read a record of a RANDOM file; GET (x1,y1)-(x2,y2),array copies screen pixels"}},
    {"PUT", KW_PUT, stmt_put,
     {HELP_FILES, 20, "PUT [#]n[,record] - write a record of a RANDOM file; PUT (x,y),array[,action] draws a GET image"}},
    {"SCREEN", KW_SCREEN, stmt_screen,
     {HELP_GRAPHICS, 13, "SCREEN width,height - 640,480 | 800,600 | 1024,768 | 1280,1024, clears the screen; SCREEN(row,col[,attr]) reads a character"}},
    {"CLS", KW_CLS, stmt_cls,
     {HELP_IO, 1, "CLS [@n] - clear the screen, the text window, the VIEW PRINT rows or region @n"}},
    {"COLOR", KW_COLOR, stmt_color,
     {HELP_IO, 2, "COLOR [@n,] fg[,bg] | COLOR ,bg | COLOR r,g,b[,r,g,b] - text colours: 0..15 palette, larger numbers &HRRGGBB"}},
    {"LOCATE", KW_LOCATE, stmt_locate,
     {HELP_IO, 7, "LOCATE [row][,[col]] | LOCATE @n,row,col - move the text cursor"}},
    {"OPEN", KW_OPEN, stmt_open,
     {HELP_FILES, 18, "OPEN file$ FOR INPUT|OUTPUT|APPEND|RANDOM AS [#]n [LEN=reclen] | OPEN mode$,[#]n,file$[,reclen] - open file n (1..15)"}},
    {"CLOSE", KW_CLOSE, stmt_close,
     {HELP_FILES, 6, "CLOSE [[#]n[,[#]n...]] - close files; alone closes all"}},
    {"AS", KW_AS, nullptr,
     {HELP_FILES, 2, "AS - in OPEN file$ FOR mode AS #n, FIELD width AS var$, NAME old$ AS new$"}},
    {"OUTPUT", KW_OUTPUT, nullptr,
     {HELP_FILES, 19, "OUTPUT - OPEN mode: create or empty a file for writing"}},
    {"APPEND", KW_APPEND, nullptr,
     {HELP_FILES, 1, "APPEND - OPEN mode: write at the end of a file"}},
    {"KILL", KW_KILL, stmt_kill,
     {HELP_FILES, 12, "KILL file$ - delete a file"}},
    {"WHILE", KW_WHILE, stmt_while,
     {HELP_FLOW, 13, "WHILE condition - repeat the statements up to WEND while condition is true"}},
    {"WEND", KW_WEND, stmt_wend,
     {HELP_FLOW, 14, "WEND - end of a WHILE loop"}},
    {"FILES", KW_FILES, stmt_files,
     {HELP_FILES, 10, "FILES [pattern$][,S][,W][,P] - list files; S with subfolders, W wide, P by pages"}},
    {"LOAD", KW_LOAD, stmt_load,
     {HELP_PROGRAM, 11, "LOAD file$ - replace the program with a program file (.bas added when the name has no extension)"}},
    {"SAVE", KW_SAVE, stmt_save,
     {HELP_PROGRAM, 17, "SAVE file$ [,A] - write the program to a text file"}},
    {"WRITE", KW_WRITE, stmt_write,
     {HELP_IO, 15, "WRITE [#n,] values - write values separated by commas, strings in quotes"}},
    {"USING", KW_USING, nullptr,
     {HELP_SYNTAX, 16, "USING - PRINT USING format$; values"}},
    {"ON", KW_ON, stmt_on,
     {HELP_FLOW, 7, "ON n GOTO|GOSUB line,line,... - jump to the n-th line; also ON ERROR GOTO, ON BREAK GOTO, ON TIMER(n) GOSUB"}},
    {"DEF", KW_DEF, stmt_def,
     {HELP_DATA, 3, "DEF FNname[(param[,param...])] = expression - define a user function"}},
    {"EDIT", KW_EDIT, stmt_edit,
     {HELP_PROGRAM, 6, "EDIT line | EDIT ERL - show a program line on the screen for editing; ENTER stores it"}},
    {"LOADBMP", KW_LOADBMP, stmt_loadbmp,
     {HELP_GRAPHICS, 8, "LOADBMP slot, file$ - load a 24- or 32-bit BMP file into image slot 0..31"}},
    {"BITBLT", KW_BITBLT, stmt_bitblt,
     {HELP_GRAPHICS, 1, "BITBLT slot, x, y[, key] - draw a LOADBMP image at x,y; pixels of colour key are left out"}},
    {"TXTWINDOW", KW_TXTWINDOW, stmt_txtwindow,
     {HELP_IO, 12, "TXTWINDOW [x1,y1,x2,y2] | TXTWINDOW @n,x1,y1,x2,y2 - set the text window or define region @n (0..7); alone: whole screen"}},
    {"ERROR", KW_ERROR, stmt_error,
     {HELP_FLOW, 1, "ERROR n - raise error n (1..255) as if it had happened"}},
    {"BREAK", KW_BREAK, nullptr,
     {HELP_SYNTAX, 3, "BREAK [line[,line...] | LIST | DELETE line[,line...] | CLEAR] - set, list, remove or clear breakpoints"}},
    {"RESUME", KW_RESUME, stmt_resume,
     {HELP_FLOW, 8, "RESUME [0 | NEXT | line] - leave an error handler: retry, go on after the error, or go to line"}},
    {"AUTO", KW_AUTO, nullptr,
     {HELP_PROGRAM, 1, "AUTO [start][,increment] - offer line numbers while typing a program; ESC ends"}},
    {"POKE", KW_POKE, stmt_poke,
     {HELP_SYSTEM, 10, "POKE address, value - write one byte"}},
    {"RENUM", KW_RENUM, nullptr,
     {HELP_PROGRAM, 15, "RENUM [new][,[old][,increment]] - renumber lines and their GOTO, GOSUB, THEN, ELSE, RESTORE, RESUME and ERL references"}},
    {"CHDIR", KW_CHDIR, stmt_chdir,
     {HELP_FILES, 5, "CHDIR path$ - change the current folder"}},
    {"MKDIR", KW_MKDIR, stmt_mkdir,
     {HELP_FILES, 16, "MKDIR path$ - create a folder"}},
    {"RMDIR", KW_RMDIR, stmt_rmdir,
     {HELP_FILES, 21, "RMDIR path$ - remove an empty folder"}},
    {"TO", KW_TO, nullptr,
     {HELP_SYNTAX, 15, "TO - FOR var = a TO b; VIEW PRINT top TO bottom"}},
    {"STEP", KW_STEP, nullptr,
     {HELP_SYNTAX, 12, "STEP - FOR ... STEP increment; STEP (dx,dy) for relative graphics coordinates"}},
    {"THEN", KW_THEN, nullptr,
     {HELP_SYNTAX, 14, "THEN - IF condition THEN statements or line"}},
    {"OPTION", KW_OPTION, stmt_option,
     {HELP_DATA, 12, "OPTION BASE 0|1 - default array lower bound"}},
    {"BASE", KW_BASE, nullptr,
     {HELP_SYNTAX, 2, "BASE - in OPTION BASE 0|1"}},
    {"ERASE", KW_ERASE, stmt_erase,
     {HELP_DATA, 11, "ERASE array[,array...] - remove arrays"}},
    {"NAME", KW_NAME, stmt_name,
     {HELP_FILES, 17, "NAME old$ AS new$ - rename a file"}},
    {"MERGE", KW_MERGE, stmt_merge,
     {HELP_PROGRAM, 13, "MERGE file$ - add the lines of a program file to the current program"}},
    {"DELETE", KW_DELETE, stmt_delete,
     {HELP_PROGRAM, 5, "DELETE n | n- | n-m | -m - remove program lines"}},
    {"TRON", KW_TRON, stmt_tron,
     {HELP_FLOW, 11, "TRON [line[-line]] - print [n] as each traced line n starts"}},
    {"TROFF", KW_TROFF, stmt_troff,
     {HELP_FLOW, 10, "TROFF - switch line tracing off"}},
    {"WINDOW", KW_WINDOW, stmt_window,
     {HELP_GRAPHICS, 16, "WINDOW [[SCREEN] (x1,y1)-(x2,y2)] - logical coordinates for graphics"}},
    {"LSET", KW_LSET, stmt_lset,
     {HELP_FILES, 15, "LSET var$ = s$ - put s$ left-aligned into a FIELD variable"}},
    {"RSET", KW_RSET, stmt_rset,
     {HELP_FILES, 22, "RSET var$ = s$ - put s$ right-aligned into a FIELD variable"}},
    {"FIELD", KW_FIELD, stmt_field,
     {HELP_FILES, 8, "FIELD [#]n, width AS var$[, width AS var$...] - map string variables onto the record of a RANDOM file"}},
    {"VIEW", KW_VIEW, stmt_graphics_view,
     {HELP_GRAPHICS, 15, "VIEW [[SCREEN] (x1,y1)-(x2,y2)[,[fill][,border]]] - graphics viewport; VIEW PRINT [top TO bottom] limits the text rows"}},
    {"DRAW", KW_DRAW, stmt_draw,
     {HELP_GRAPHICS, 3, "DRAW cmd$ - draw with the macro language: U D L R E F G H n, M x,y, B, N, A n, TA n, C n, S n"}},
    {"CONT", KW_CONT, stmt_cont,
     {HELP_PROGRAM, 4, "CONT - continue a program stopped by STOP, ESC or a breakpoint"}},
    {"BLOAD", KW_BLOAD, stmt_bload,
     {HELP_FILES, 3, "BLOAD file$ [,address] - load a memory image written by BSAVE"}},
    {"BSAVE", KW_BSAVE, stmt_bsave,
     {HELP_FILES, 4, "BSAVE file$, address, length - write memory to a file"}},
    {"CHAIN", KW_CHAIN, stmt_chain,
     {HELP_PROGRAM, 2, "CHAIN [MERGE] file$ [,[line][,[ALL][,DELETE range]]] - run another program, keeping COMMON or ALL variables"}},
    {"HELP", KW_HELP, stmt_help,
     {HELP_PROGRAM, 9, "HELP [name] - categorized built-in language reference"}},
    {"COMMON", KW_COMMON, stmt_common,
     {HELP_PROGRAM, 3, "COMMON name[()] [,name[()]...] - variables and arrays that CHAIN passes on"}},
    {"TRACE", KW_TRACE, stmt_trace,
     {HELP_FLOW, 12, "TRACE [OFF | var[,var...]] - show up to 32 scalar variables at every line start; TRACE alone lists them"}},
    {"VARINFO", KW_VARINFO, stmt_varinfo,
     {HELP_FLOW, 17, "VARINFO [SIMPLE|FULL|0|1] - list scalar variables; FULL adds type/value/address; output pauses each screen"}},
    {"ARRAYINFO", KW_ARRAYINFO, stmt_arrayinfo,
     {HELP_FLOW, 18, "ARRAYINFO [SIMPLE|FULL|0|1] - list arrays; FULL adds type/size/address; output pauses each screen"}},
    {"CORVALE", KW_CORVALE, stmt_corvale,
     {HELP_SYSTEM, 1, "CORVALE [LANDMARKS | MEMMAP | MAP | INFO] - the machine explorer monitor, or one of its views"}},
    {"POKE16", KW_POKE16, stmt_poke16,
     {HELP_SYSTEM, 14, "POKE16 address, value - write a 16-bit little-endian value"}},
    {"POKE32", KW_POKE32, stmt_poke32,
     {HELP_SYSTEM, 15, "POKE32 address, value - write a 32-bit little-endian value"}},
    {"POKE64", KW_POKE64, stmt_poke64,
     {HELP_SYSTEM, 16, "POKE64 address, value - write a 64-bit little-endian value"}},
    {"DIR", KW_DIR, stmt_files,
     {HELP_FILES, 9, "DIR [pattern$][,S][,W][,P] - the same as FILES"}},
    {"CREATEEXE", KW_CREATEEXE, stmt_createexe,
     {HELP_PROGRAM, 12, "CREATEEXE file$ - write a stand-alone executable that runs the current program"}},
};
const int keyword_count = sizeof keyword_table / sizeof keyword_table[0];
static_assert(sizeof keyword_table / sizeof keyword_table[0] == 107, "107 keywords");

namespace {

// Entries by code, built on first use.
const Keyword* by_code[256];
bool by_code_ready = false;

void build_code_index() {
    for (int i = 0; i < keyword_count; i++) by_code[keyword_table[i].code] = &keyword_table[i];
    by_code_ready = true;
}

}  // namespace

const Keyword* keyword_by_code(uint8_t code) {
    if (!by_code_ready) build_code_index();
    return by_code[code];
}

uint8_t keyword_lookup(const char* word, int length) {
    // Keywords are 2 to 9 letters; compare case-insensitively, whole word.
    if (length < 2 || length > 9) return 0;
    for (int i = 0; i < keyword_count; i++) {
        const char* k = keyword_table[i].text;
        int j = 0;
        while (j < length && k[j] && std::toupper(static_cast<unsigned char>(word[j])) == k[j]) j++;
        if (j == length && k[j] == 0) return keyword_table[i].code;
    }
    return 0;
}

// Every keyword in one list, in code order. Each entry gives the word, its
// name in `enum KeywordCode` (KW_ and the name), its code, the statement
// handler (nullptr: not a statement as the first word, "Syntax Error"; the
// words that only continue statements and the commands that exist only as
// the first word of a typed line), and its HELP topic: category, place in
// that category's index and description.
//
// The codes are fixed: stored token caches and tokenised files hold them.
// A new keyword takes a free code at its place in the order; the build
// fails when the codes do not rise strictly.
//
// The file is included with KEYWORD(text, name, code, handler, category,
// place, help) defined; each user takes its own columns. The handler names
// are expanded only by the statement dispatcher, which sees their headers.

KEYWORD("MOD", MOD, 16, nullptr, HELP_SYNTAX, 8,
        "a MOD b - remainder of the integer division")
KEYWORD("DEFINT", DEFINT, 17, stmt_deftype, HELP_DATA, 6,
        "DEFINT letter[-letter][,...] - names starting with these letters are INTEGER")
KEYWORD("DEFLNG", DEFLNG, 18, stmt_deftype, HELP_DATA, 7,
        "DEFLNG letter[-letter][,...] - names starting with these letters are LONG")
KEYWORD("DEFI64", DEFI64, 19, stmt_deftype, HELP_DATA, 5,
        "DEFI64 letter[-letter][,...] - names starting with these letters are INT64")
KEYWORD("DEFSNG", DEFSNG, 20, stmt_deftype, HELP_DATA, 8,
        "DEFSNG letter[-letter][,...] - names starting with these letters are SINGLE")
KEYWORD("DEFDBL", DEFDBL, 21, stmt_deftype, HELP_DATA, 4,
        "DEFDBL letter[-letter][,...] - names starting with these letters are DOUBLE")
KEYWORD("DEFSTR", DEFSTR, 22, stmt_deftype, HELP_DATA, 9,
        "DEFSTR letter[-letter][,...] - names starting with these letters are STRING")
KEYWORD("END", END, 129, stmt_end, HELP_PROGRAM, 8,
        "END - end the program and close all files")
KEYWORD("FOR", FOR, 130, stmt_for, HELP_FLOW, 2,
        "FOR var = start TO limit [STEP step] - repeat up to NEXT until var passes limit")
KEYWORD("NEXT", NEXT, 131, stmt_next, HELP_FLOW, 6,
        "NEXT [var] - end of a FOR loop")
KEYWORD("DATA", DATA, 132, stmt_data, HELP_DATA, 2,
        "DATA item[,item...] - constants for READ")
KEYWORD("INPUT", INPUT, 133, stmt_input, HELP_IO, 5,
        "INPUT [\"prompt\";] var[,var...] | INPUT #n, var[,var...] - read values from the keyboard or a file")
KEYWORD("DIM", DIM, 134, stmt_dim, HELP_DATA, 10,
        "DIM name(upper[,upper...])[,...] - create arrays of up to 4 dimensions")
KEYWORD("READ", READ, 135, stmt_read, HELP_DATA, 13,
        "READ var[,var...] - take the next DATA items")
KEYWORD("LET", LET, 136, stmt_let, HELP_SYNTAX, 7,
        "[LET] var = expression - assignment")
KEYWORD("GOTO", GOTO, 137, stmt_goto, HELP_FLOW, 4,
        "GOTO line - continue at line; the line may be an expression")
KEYWORD("RUN", RUN, 138, stmt_run, HELP_PROGRAM, 16,
        "RUN - clear variables, close files and run the program from its first line")
KEYWORD("IF", IF, 139, stmt_if, HELP_FLOW, 5,
        "IF condition THEN statements|line [ELSE statements|line] - conditional execution; IF condition GOTO line")
KEYWORD("RESTORE", RESTORE, 140, stmt_restore, HELP_DATA, 14,
        "RESTORE [line] - read DATA again from the start or from line")
KEYWORD("GOSUB", GOSUB, 141, stmt_gosub, HELP_FLOW, 3,
        "GOSUB line - call the subroutine at line; RETURN comes back")
KEYWORD("RETURN", RETURN, 142, stmt_return, HELP_FLOW, 9,
        "RETURN - return from a GOSUB subroutine")
KEYWORD("REM", REM, 143, stmt_rem, HELP_PROGRAM, 19,
        "REM text | ' text - remark: the rest of the line is ignored")
KEYWORD("STOP", STOP, 144, stmt_stop, HELP_PROGRAM, 18,
        "STOP - halt the program with Break; CONT continues after it")
KEYWORD("PRINT", PRINT, 145, stmt_print, HELP_IO, 9,
        "PRINT [#n,|@n,] [items | USING fmt$; values | WRAP text | JUSTIFY text] - write values; ; joins, , tabs to the next zone; ? is short for PRINT")
KEYWORD("CLEAR", CLEAR, 146, stmt_clear, HELP_DATA, 1,
        "CLEAR - erase all variables, arrays and strings")
KEYWORD("LIST", LIST, 147, nullptr, HELP_PROGRAM, 10,
        "LIST [n | n- | n-m | -m | ERL] [NOWAIT] - list program lines a screen at a time; ESC aborts")
KEYWORD("NEW", NEW, 148, stmt_new, HELP_PROGRAM, 14,
        "NEW - erase program and variables, remove breakpoints and TRACE, TRON off")
KEYWORD("AND", AND, 149, nullptr, HELP_SYNTAX, 1,
        "a AND b - bitwise and; true (-1) when both are true")
KEYWORD("OR", OR, 150, nullptr, HELP_SYNTAX, 10,
        "a OR b - bitwise or")
KEYWORD("NOT", NOT, 151, nullptr, HELP_SYNTAX, 9,
        "NOT a - bitwise complement")
KEYWORD("XOR", XOR, 152, nullptr, HELP_SYNTAX, 17,
        "a XOR b - bitwise exclusive or")
KEYWORD("EQV", EQV, 153, nullptr, HELP_SYNTAX, 5,
        "a EQV b - bitwise equivalence")
KEYWORD("IMP", IMP, 154, nullptr, HELP_SYNTAX, 6,
        "a IMP b - bitwise implication")
KEYWORD("RANDOMIZE", RANDOMIZE, 155, stmt_randomize, HELP_SYNTAX, 11,
        "RANDOMIZE [seed] - restart RND from seed, or from the time of day")
KEYWORD("SWAP", SWAP, 156, stmt_swap, HELP_DATA, 15,
        "SWAP var1, var2 - exchange the values of two variables of one type")
KEYWORD("PSET", PSET, 157, stmt_pset, HELP_GRAPHICS, 12,
        "PSET (x,y)[, colour] - set a pixel, in the foreground colour by default")
KEYWORD("PRESET", PRESET, 158, stmt_preset, HELP_GRAPHICS, 11,
        "PRESET (x,y)[, colour] - set a pixel, in the background colour by default")
KEYWORD("LINE", LINE, 159, stmt_graphics_line, HELP_GRAPHICS, 7,
        "LINE [(x1,y1)]-(x2,y2)[,[colour][,B|BF]] - draw a line or a box; LINE INPUT reads a whole line")
KEYWORD("ELSE", ELSE, 161, stmt_else, HELP_SYNTAX, 4,
        "ELSE - the other branch of IF")
KEYWORD("CIRCLE", CIRCLE, 162, stmt_circle, HELP_GRAPHICS, 2,
        "CIRCLE (x,y), radius[, colour] - draw a circle")
KEYWORD("PAINT", PAINT, 163, stmt_paint, HELP_GRAPHICS, 9,
        "PAINT (x,y)[, colour] or PAINT (x,y), r,g,b[, border] - fill up to the border colour (the paint colour by default)")
KEYWORD("GET", GET, 164, stmt_get, HELP_FILES, 11,
        "GET [#]n[,record] - read a record of a RANDOM file; GET (x1,y1)-(x2,y2),array copies screen pixels")
KEYWORD("PUT", PUT, 165, stmt_put, HELP_FILES, 20,
        "PUT [#]n[,record] - write a record of a RANDOM file; PUT (x,y),array[,action] draws a GET image")
KEYWORD("SCREEN", SCREEN, 166, stmt_screen, HELP_GRAPHICS, 13,
        "SCREEN width,height - 640,480 | 800,600 | 1024,768 | 1280,1024, clears the screen; SCREEN(row,col[,attr]) reads a character")
KEYWORD("CLS", CLS, 167, stmt_cls, HELP_IO, 1,
        "CLS [@n] - clear the screen, the text window, the VIEW PRINT rows or region @n")
KEYWORD("COLOR", COLOR, 168, stmt_color, HELP_IO, 2,
        "COLOR [@n,] fg[,bg] | COLOR ,bg | COLOR r,g,b[,r,g,b] - text colours: 0..15 palette, larger numbers &HRRGGBB")
KEYWORD("LOCATE", LOCATE, 169, stmt_locate, HELP_IO, 7,
        "LOCATE [row][,[col]] | LOCATE @n,row,col - move the text cursor")
KEYWORD("OPEN", OPEN, 170, stmt_open, HELP_FILES, 18,
        "OPEN file$ FOR INPUT|OUTPUT|APPEND|RANDOM AS [#]n [LEN=reclen] | OPEN mode$,[#]n,file$[,reclen] - open file n (1..15)")
KEYWORD("CLOSE", CLOSE, 171, stmt_close, HELP_FILES, 6,
        "CLOSE [[#]n[,[#]n...]] - close files; alone closes all")
KEYWORD("AS", AS, 172, nullptr, HELP_FILES, 2,
        "AS - in OPEN file$ FOR mode AS #n, FIELD width AS var$, NAME old$ AS new$")
KEYWORD("OUTPUT", OUTPUT, 173, nullptr, HELP_FILES, 19,
        "OUTPUT - OPEN mode: create or empty a file for writing")
KEYWORD("APPEND", APPEND, 174, nullptr, HELP_FILES, 1,
        "APPEND - OPEN mode: write at the end of a file")
KEYWORD("KILL", KILL, 175, stmt_kill, HELP_FILES, 12,
        "KILL file$ - delete a file")
KEYWORD("WHILE", WHILE, 177, stmt_while, HELP_FLOW, 13,
        "WHILE condition - repeat the statements up to WEND while condition is true")
KEYWORD("WEND", WEND, 178, stmt_wend, HELP_FLOW, 14,
        "WEND - end of a WHILE loop")
KEYWORD("FILES", FILES, 179, stmt_files, HELP_FILES, 10,
        "FILES [pattern$][,S][,W][,P] - list files; S with subfolders, W wide, P by pages")
KEYWORD("LOAD", LOAD, 180, stmt_load, HELP_PROGRAM, 11,
        "LOAD file$ - replace the program with a program file (.bas added when the name has no extension)")
KEYWORD("SAVE", SAVE, 181, stmt_save, HELP_PROGRAM, 17,
        "SAVE file$ [,A] - write the program to a text file")
KEYWORD("WRITE", WRITE, 182, stmt_write, HELP_IO, 15,
        "WRITE [#n,] values - write values separated by commas, strings in quotes")
KEYWORD("USING", USING, 183, nullptr, HELP_SYNTAX, 16,
        "USING - PRINT USING format$; values")
KEYWORD("ON", ON, 184, stmt_on, HELP_FLOW, 7,
        "ON n GOTO|GOSUB line,line,... - jump to the n-th line; also ON ERROR GOTO, ON BREAK GOTO, ON TIMER(n) GOSUB")
KEYWORD("DEF", DEF, 187, stmt_def, HELP_DATA, 3,
        "DEF FNname[(param[,param...])] = expression - define a user function")
KEYWORD("EDIT", EDIT, 188, stmt_edit, HELP_PROGRAM, 6,
        "EDIT line | EDIT ERL - show a program line on the screen for editing; ENTER stores it")
KEYWORD("LOADBMP", LOADBMP, 189, stmt_loadbmp, HELP_GRAPHICS, 8,
        "LOADBMP slot, file$ - load a 24- or 32-bit BMP file into image slot 0..31")
KEYWORD("BITBLT", BITBLT, 190, stmt_bitblt, HELP_GRAPHICS, 1,
        "BITBLT slot, x, y[, key] - draw a LOADBMP image at x,y; pixels of colour key are left out")
KEYWORD("TXTWINDOW", TXTWINDOW, 191, stmt_txtwindow, HELP_IO, 12,
        "TXTWINDOW [x1,y1,x2,y2] | TXTWINDOW @n,x1,y1,x2,y2 - set the text window or define region @n (0..7); alone: whole screen")
KEYWORD("ERROR", ERROR, 192, stmt_error, HELP_FLOW, 1,
        "ERROR n - raise error n (1..255) as if it had happened")
KEYWORD("BREAK", BREAK, 193, nullptr, HELP_SYNTAX, 3,
        "BREAK [line[,line...] | LIST | DELETE line[,line...] | CLEAR] - set, list, remove or clear breakpoints")
KEYWORD("RESUME", RESUME, 194, stmt_resume, HELP_FLOW, 8,
        "RESUME [0 | NEXT | line] - leave an error handler: retry, go on after the error, or go to line")
KEYWORD("AUTO", AUTO, 195, nullptr, HELP_PROGRAM, 1,
        "AUTO [start][,increment] - offer line numbers while typing a program; ESC ends")
KEYWORD("POKE", POKE, 196, stmt_poke, HELP_SYSTEM, 10,
        "POKE address, value - write one byte")
KEYWORD("RENUM", RENUM, 197, nullptr, HELP_PROGRAM, 15,
        "RENUM [new][,[old][,increment]] - renumber lines and their GOTO, GOSUB, THEN, ELSE, RESTORE, RESUME and ERL references")
KEYWORD("CHDIR", CHDIR, 198, stmt_chdir, HELP_FILES, 5,
        "CHDIR path$ - change the current folder")
KEYWORD("MKDIR", MKDIR, 199, stmt_mkdir, HELP_FILES, 16,
        "MKDIR path$ - create a folder")
KEYWORD("RMDIR", RMDIR, 200, stmt_rmdir, HELP_FILES, 21,
        "RMDIR path$ - remove an empty folder")
KEYWORD("TO", TO, 201, nullptr, HELP_SYNTAX, 15,
        "TO - FOR var = a TO b; VIEW PRINT top TO bottom")
KEYWORD("STEP", STEP, 205, nullptr, HELP_SYNTAX, 12,
        "STEP - FOR ... STEP increment; STEP (dx,dy) for relative graphics coordinates")
KEYWORD("THEN", THEN, 207, nullptr, HELP_SYNTAX, 14,
        "THEN - IF condition THEN statements or line")
KEYWORD("OPTION", OPTION, 208, stmt_option, HELP_DATA, 12,
        "OPTION BASE 0|1 - default array lower bound")
KEYWORD("BASE", BASE, 209, nullptr, HELP_SYNTAX, 2,
        "BASE - in OPTION BASE 0|1")
KEYWORD("ERASE", ERASE, 210, stmt_erase, HELP_DATA, 11,
        "ERASE array[,array...] - remove arrays")
KEYWORD("NAME", NAME, 211, stmt_name, HELP_FILES, 17,
        "NAME old$ AS new$ - rename a file")
KEYWORD("MERGE", MERGE, 212, stmt_merge, HELP_PROGRAM, 13,
        "MERGE file$ - add the lines of a program file to the current program")
KEYWORD("DELETE", DELETE, 213, stmt_delete, HELP_PROGRAM, 5,
        "DELETE n | n- | n-m | -m - remove program lines")
KEYWORD("TRON", TRON, 214, stmt_tron, HELP_FLOW, 11,
        "TRON [line[-line]] - print [n] as each traced line n starts")
KEYWORD("TROFF", TROFF, 215, stmt_troff, HELP_FLOW, 10,
        "TROFF - switch line tracing off")
KEYWORD("WINDOW", WINDOW, 216, stmt_window, HELP_GRAPHICS, 16,
        "WINDOW [[SCREEN] (x1,y1)-(x2,y2)] - logical coordinates for graphics")
KEYWORD("LSET", LSET, 217, stmt_lset, HELP_FILES, 15,
        "LSET var$ = s$ - put s$ left-aligned into a FIELD variable")
KEYWORD("RSET", RSET, 218, stmt_rset, HELP_FILES, 22,
        "RSET var$ = s$ - put s$ right-aligned into a FIELD variable")
KEYWORD("FIELD", FIELD, 219, stmt_field, HELP_FILES, 8,
        "FIELD [#]n, width AS var$[, width AS var$...] - map string variables onto the record of a RANDOM file")
KEYWORD("VIEW", VIEW, 220, stmt_graphics_view, HELP_GRAPHICS, 15,
        "VIEW [[SCREEN] (x1,y1)-(x2,y2)[,[fill][,border]]] - graphics viewport; VIEW PRINT [top TO bottom] limits the text rows")
KEYWORD("DRAW", DRAW, 221, stmt_draw, HELP_GRAPHICS, 3,
        "DRAW cmd$ - draw with the macro language: U D L R E F G H n, M x,y, B, N, A n, TA n, C n, S n")
KEYWORD("CONT", CONT, 222, stmt_cont, HELP_PROGRAM, 4,
        "CONT - continue a program stopped by STOP, ESC or a breakpoint")
KEYWORD("BLOAD", BLOAD, 223, stmt_bload, HELP_FILES, 3,
        "BLOAD file$ [,address] - load a memory image written by BSAVE")
KEYWORD("BSAVE", BSAVE, 224, stmt_bsave, HELP_FILES, 4,
        "BSAVE file$, address, length - write memory to a file")
KEYWORD("CHAIN", CHAIN, 225, stmt_chain, HELP_PROGRAM, 2,
        "CHAIN [MERGE] file$ [,[line][,[ALL][,DELETE range]]] - run another program, keeping COMMON or ALL variables")
KEYWORD("HELP", HELP, 226, stmt_help, HELP_PROGRAM, 9,
        "HELP [name] - categorized built-in language reference")
KEYWORD("COMMON", COMMON, 227, stmt_common, HELP_PROGRAM, 3,
        "COMMON name[()] [,name[()]...] - variables and arrays that CHAIN passes on")
KEYWORD("TRACE", TRACE, 228, stmt_trace, HELP_FLOW, 12,
        "TRACE [OFF | var[,var...]] - show up to 32 scalar variables at every line start; TRACE alone lists them")
KEYWORD("VARINFO", VARINFO, 229, stmt_varinfo, HELP_FLOW, 17,
        "VARINFO [SIMPLE|FULL|0|1] - list scalar variables; FULL adds type/value/address; output pauses each screen")
KEYWORD("ARRAYINFO", ARRAYINFO, 230, stmt_arrayinfo, HELP_FLOW, 18,
        "ARRAYINFO [SIMPLE|FULL|0|1] - list arrays; FULL adds type/size/address; output pauses each screen")
KEYWORD("CORVALE", CORVALE, 231, stmt_corvale, HELP_SYSTEM, 1,
        "CORVALE [LANDMARKS | MEMMAP | MAP | INFO] - the machine explorer monitor, or one of its views")
KEYWORD("POKE16", POKE16, 232, stmt_poke16, HELP_SYSTEM, 14,
        "POKE16 address, value - write a 16-bit little-endian value")
KEYWORD("POKE32", POKE32, 233, stmt_poke32, HELP_SYSTEM, 15,
        "POKE32 address, value - write a 32-bit little-endian value")
KEYWORD("POKE64", POKE64, 234, stmt_poke64, HELP_SYSTEM, 16,
        "POKE64 address, value - write a 64-bit little-endian value")
KEYWORD("DIR", DIR, 235, stmt_files, HELP_FILES, 9,
        "DIR [pattern$][,S][,W][,P] - the same as FILES")
KEYWORD("CREATEEXE", CREATEEXE, 236, stmt_createexe, HELP_PROGRAM, 12,
        "CREATEEXE file$ - write a stand-alone executable that runs the current program")
KEYWORD("BEEP", BEEP, 237, stmt_beep, HELP_IO, 16,
        "BEEP - sound 800 Hz for a quarter of a second")
KEYWORD("SOUND", SOUND, 238, stmt_sound, HELP_IO, 19,
        "SOUND frequency, duration - a tone of 37..32767 Hz for duration clock ticks (18.2 a second, up to 65535); 0 stops the sound, 32767 is a rest")
KEYWORD("PLAY", PLAY, 239, stmt_play, HELP_IO, 17,
        "PLAY cmd$ - play music: notes A-G with # + -, O n, < >, L n, N n, P n, T n, dots, MN ML MS, MF MB (background, 32 notes), X var$; and =var; | PLAY ON|OFF|STOP - the PLAY event; PLAY(n) - notes still queued")

// The statements of classic PC listings.
KEYWORD("KEY", KEY, 240, stmt_key, HELP_IO, 20,
        "KEY ON|OFF|LIST | KEY n, text$ - function-key labels and texts (F1..F10); KEY(n) ON|OFF|STOP with ON KEY(n) GOSUB line traps keys 1..10 and the cursor keys 11..14")
KEYWORD("PALETTE", PALETTE, 241, stmt_palette, HELP_GRAPHICS, 17,
        "PALETTE [attribute, colour] | PALETTE USING array(index) - give a SCREEN mode's attributes other colours; pixels already drawn change too")
KEYWORD("WIDTH", WIDTH, 242, stmt_width, HELP_IO, 21,
        "WIDTH columns[, rows] | WIDTH \"device\", n | WIDTH #f, n - limit the screen's line length (40, 80 or any width that fits)")
KEYWORD("SYSTEM", SYSTEM, 243, stmt_system, HELP_PROGRAM, 20,
        "SYSTEM [status] - close all files and end Corvale BASIC with exit status 0..255")
KEYWORD("SLEEP", SLEEP, 244, stmt_sleep, HELP_FLOW, 19,
        "SLEEP [seconds] - wait for the time or a key; alone until a key")
KEYWORD("OUT", OUT, 245, stmt_out, HELP_SYSTEM, 20,
        "OUT port, value - accepted; there are no I/O ports to write")
KEYWORD("WAIT", WAIT, 246, stmt_wait, HELP_SYSTEM, 21,
        "WAIT port, and[, xor] - accepted; returns at once")
KEYWORD("RESET", RESET, 247, stmt_reset, HELP_FILES, 23,
        "RESET - close all files")
KEYWORD("PCOPY", PCOPY, 248, stmt_pcopy, HELP_GRAPHICS, 18,
        "PCOPY from, to - accepted; the screen has one page")
KEYWORD("LPRINT", LPRINT, 249, stmt_lprint, HELP_IO, 22,
        "LPRINT [items | USING fmt$; values] - print to the printer file (--printer FILE, else LPT1.TXT)")
KEYWORD("LLIST", LLIST, 250, stmt_llist, HELP_PROGRAM, 21,
        "LLIST [n | n- | n-m | -m] - list program lines to the printer file")
KEYWORD("ENVIRON", ENVIRON, 251, stmt_environ, HELP_SYSTEM, 22,
        "ENVIRON \"name=value\" - set a variable of this process's environment; ENVIRON$ reads it")
KEYWORD("IOCTL", IOCTL, 252, stmt_ioctl, HELP_FILES, 24,
        "IOCTL #n, control$ - no device takes control strings: Illegal function call")

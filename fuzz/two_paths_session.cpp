#include "two_paths_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "console/console.h"
#include "console/framebuffer.h"
#include "eval/fast_paths.h"
#include "exec/debug_aids.h"
#include "interp/interpreter.h"
#include "program/program_store.h"

namespace {

// The choices, one byte each; past the end every choice is 0.
struct Choices {
    const uint8_t* data;
    size_t size;
    size_t at;
    bool left() const { return at < size; }
    int pick(int n) { return at < size ? data[at++] % n : 0; }
    template <size_t N>
    const char* one_of(const char* const (&table)[N]) { return table[pick(static_cast<int>(N))]; }
};

// Literals near every type's limits and past them, in every notation.
const char* const number_literals[] = {
    "0", "1", "2", "7", "-1", "2.5", "-2.5", ".5", "0.1", "10", "255",
    "32767", "32768", "-32768", "65535", "2147483647", "2147483648", "-2147483648",
    "9223372036854775807", "9223372036854775808", "4294967296", "123456789012", "16777217",
    "1E38", "3.4E38", "1E39", "1D308", "1.797D308", "1E-45", "1E300#", "3.5!", "1#",
    "0.3333333333333333#", "&HFFFF", "&H7FFF", "&H8000000000000000", "&O777", "&H",
    "32767%", "40000%", "1.5%", "2147483647&", "2147483648&", "9223372036854775807&&",
    "9223372036854775808&&", "1E400", "1E-400",
};
const char* const string_literals[] = {"\"\"", "\"A\"", "\"HELLO\"", "\"12.5\"", "\" -3\"", "\"&H10\"", "\"abc\""};
const char* const numeric_scalars[] = {"A%", "B%", "A&", "B&", "A&&", "B&&", "A!", "B!", "A#", "B#", "A"};
const char* const string_scalars[] = {"A$", "B$"};
// Dimensioned at the start (see program_head); W# never is.
const char* const numeric_arrays[] = {"P%", "P&", "P&&", "P!", "P#", "W#"};
const char* const string_arrays[] = {"P$"};
// Elements whose subscripts are literals, variables or operations on them,
// past the bounds too.
const char* const plain_elements[] = {"P#(A%)", "P%(1)", "P&&(B%)", "Q#(1,A%)", "P%(A#)", "P#(B#)", "Q#(A&,2)",
                                     "P&(7)", "P#(A%+1)", "Q#(A%-1,B%*2)", "P%(A#/2)", "P&&(A% MOD 5)", "Q#(1,A#+.5)"};
// String elements with such subscripts.
const char* const plain_texts[] = {"P$(A%)", "P$(1)", "P$(A#/2)", "P$(B% MOD 5)", "P$(A&+1)"};
const char* const subscripts[] = {"0", "1", "2", "6", "7", "-1", "1.5", "32768", "A%", "\"1\""};
const char* const infix_operators[] = {
    "+", "-", "*", "/", "\\", " MOD ", "^", "=", "<>", "<", ">", "<=", ">=",
    " AND ", " OR ", " XOR ", " EQV ", " IMP ",
};
// Functions of one number, and system values that both paths read alike.
const char* const number_functions[] = {
    "ABS", "SGN", "INT", "FIX", "CINT", "CSNG", "CDBL", "SQR", "EXP", "LOG", "SIN", "COS", "TAN", "ATN", "RND",
};
const char* const number_to_string[] = {"CHR$", "STR$", "HEX$", "OCT$", "SPACE$", "MKI$", "MKS$", "MKD$"};
const char* const string_to_number[] = {"LEN", "ASC", "VAL", "CVI", "CVS", "CVD"};
const char* const system_values[] = {"CSRLIN", "ERR", "ERL", "TXTMAXX", "GRAMAXY", "POS(0)"};
const char* const read_only_names[] = {"GRAMAXX", "TXTMAXY", "SCRNADR", "HIMEM", "LOMEM", "FREEBOT"};

// A FOR loop's variable and bounds: each type near its limits, some loops
// passing them on the last step, some with a limit or step of another type.
struct LoopShape {
    const char* variable;
    const char* start;
    const char* limit;
    const char* step;
};
const LoopShape loop_shapes[] = {
    {"I%", "1", "4", "1"},
    {"I%", "32765", "32767", "1"},
    {"I%", "-32766", "-32768", "-1"},
    {"I%", "32760", "32767", "4"},
    {"I%", "10", "1", "-3"},
    {"I%", "1", "2.5", "0.5"},
    {"I%", "1", "3.5", "1"},
    {"I&", "2147483645", "2147483647", "1"},
    {"I&", "-2147483646", "-2147483648", "-1"},
    {"I&", "1", "3", "1&&"},
    // Without the suffix these literals are DOUBLE. Not down to the INT64
    // minimum: a DOUBLE sum there rounds back to it, and the loop never ends.
    {"I&&", "9223372036854775805&&", "9223372036854775807&&", "1"},
    {"I&&", "-9223372036854775806&&", "-9223372036854775807&&", "-1"},
    {"I&&", "9223372036854775800&&", "9223372036854775807&&", "3"},
    {"I&&", "9223372036854775806&&", "9223372036854775807", "1"},
    {"I&&", "1", "2.5", "1"},
    {"I!", "1E38", "3E38", "1E38"},
    {"I!", "3E38", "3.4E38", "1E38"},
    {"I!", "1", "2", "0.25"},
    {"I!", "1", "3", "1%"},
    {"I#", "1.7D308", "1.79D308", "1D307"},
    {"I#", "0", "1", "0.1"},
    {"I#", "5", "1", "-1.5"},
    {"I#", "1", "9223372036854775807", "4611686018427387904"},
    {"I", "1", "3", "1"},
};

struct Generator {
    Choices c;
    bool in_function;  // a DEF FN body calls no FN: nothing recurses
    int loop_depth;
    std::vector<std::string> lines;
    int number;

    std::string numeric(int depth);
    std::string plain(int depth);
    std::string plain_text(int depth);
    std::string string(int depth);
    std::string subscript(int depth);
    std::string statement(int depth);
    std::string control();
    void loop();
    void add(const std::string& text) {
        lines.push_back(std::to_string(number) + " " + text);
        number += 10;
    }
};

std::string Generator::subscript(int depth) {
    return c.pick(3) == 2 && depth > 0 ? numeric(depth - 1) : c.one_of(subscripts);
}

std::string Generator::numeric(int depth) {
    if (depth <= 0) return c.pick(2) ? c.one_of(numeric_scalars) : c.one_of(number_literals);
    switch (c.pick(11)) {
    case 0: return c.one_of(number_literals);
    case 1: return c.one_of(numeric_scalars);
    case 2: return std::string(c.one_of(numeric_arrays)) + "(" + subscript(depth) + ")";
    case 3: return "Q#(" + subscript(depth) + "," + subscript(depth) + ")";
    case 4: return numeric(depth - 1) + c.one_of(infix_operators) + numeric(depth - 1);
    case 5: {
        const char* prefixes[] = {"-", "NOT ", "(", "+"};
        const char* prefix = c.one_of(prefixes);
        return prefix + numeric(depth - 1) + (prefix[0] == '(' ? ")" : "");
    }
    case 6: return std::string(c.one_of(number_functions)) + "(" + numeric(depth - 1) + ")";
    case 7: return std::string(c.one_of(string_to_number)) + "(" + string(depth - 1) + ")";
    case 8: {
        const char* relations[] = {"=", "<>", "<", ">=", "+"};
        return string(depth - 1) + c.one_of(relations) + string(depth - 1);
    }
    case 9:
        if (c.pick(2)) return c.one_of(system_values);
        if (c.pick(2)) return "INSTR(" + string(depth - 1) + "," + string(depth - 1) + ")";
        return "INSTR(" + numeric(depth - 1) + "," + string(depth - 1) + "," + string(depth - 1) + ")";
    default:
        if (in_function) return numeric(depth - 1);
        return c.pick(2) ? "FNA(" + numeric(depth - 1) + ")"
                         : "FNC%(" + numeric(depth - 1) + "," + numeric(depth - 1) + ")";
    }
}

// Operations on scalars and literals alone, as loops are mostly made of:
// what the typed programs take.
std::string Generator::plain(int depth) {
    if (depth <= 0 || c.pick(3) == 0) {
        switch (c.pick(5)) {
        case 0: return c.one_of(number_literals);
        case 1: return c.one_of(plain_elements);
        // The generator's next number: a later operation that fails must
        // not have taken it.
        case 2: return c.pick(2) ? "RND(1)" : "RND(.5)";
        default: return c.one_of(numeric_scalars);
        }
    }
    const char* operators[] = {"+", "-", "*", "/", "\\", " MOD ", " AND ", " OR ", " XOR ", "<", "=", ">="};
    const char* functions[] = {"SQR(", "SIN(", "COS(", "ATN(", "LOG(", "EXP(", "TAN("};
    const char* powers[] = {"^2", "^3", "^0", "^-1", "^17"};
    switch (c.pick(8)) {
    case 0: return (c.pick(3) ? "-" : "NOT ") + plain(depth - 1);
    case 1: return "(" + plain(depth - 1) + ")";
    case 7:
        switch (c.pick(3)) {
        case 0: return "LEN(" + plain_text(depth - 1) + ")";
        case 1: return "ASC(" + plain_text(depth - 1) + ")";
        default: return "INSTR(" + (c.pick(2) ? plain(depth - 1) + "," : "") + plain_text(depth - 1) + "," +
                        plain_text(depth - 1) + ")";
        }
    case 2: return c.one_of(functions) + plain(depth - 1) + ")";
    case 3: return plain(depth - 1) + c.one_of(powers);
    default: return plain(depth - 1) + c.one_of(operators) + plain(depth - 1);
    }
}

// Strings joined and cut from scalars, literals and such elements, by
// plain numbers: what the typed programs take.
std::string Generator::plain_text(int depth) {
    if (depth <= 0 || c.pick(3) == 0) {
        switch (c.pick(3)) {
        case 0: return c.one_of(string_literals);
        case 1: return c.one_of(plain_texts);
        default: return c.one_of(string_scalars);
        }
    }
    switch (c.pick(6)) {
    case 0: return "CHR$(" + (c.pick(2) ? "65+" + plain(depth - 1) + " MOD 26" : plain(depth - 1)) + ")";
    case 1: return "STR$(" + plain(depth - 1) + ")";
    case 2: return (c.pick(2) ? "LEFT$(" : "RIGHT$(") + plain_text(depth - 1) + "," + plain(depth - 1) + ")";
    case 3: {
        std::string call = "MID$(" + plain_text(depth - 1) + "," + plain(depth - 1);
        if (c.pick(2)) call += "," + plain(depth - 1);
        return call + ")";
    }
    default: return plain_text(depth - 1) + "+" + plain_text(depth - 1);
    }
}

std::string Generator::string(int depth) {
    if (depth <= 0) return c.pick(2) ? c.one_of(string_scalars) : c.one_of(string_literals);
    switch (c.pick(8)) {
    case 0: return c.one_of(string_literals);
    case 1: return c.one_of(string_scalars);
    case 2: return std::string(c.one_of(string_arrays)) + "(" + subscript(depth) + ")";
    case 3: return string(depth - 1) + "+" + string(depth - 1);
    case 4: return std::string(c.one_of(number_to_string)) + "(" + numeric(depth - 1) + ")";
    case 5: {
        const char* cuts[] = {"LEFT$(", "RIGHT$(", "MID$(", "STRING$("};
        const char* cut = c.one_of(cuts);
        if (cut[0] == 'S') return cut + numeric(depth - 1) + "," + (c.pick(2) ? string(depth - 1) : numeric(depth - 1)) + ")";
        std::string call = cut + string(depth - 1) + "," + numeric(depth - 1);
        if (cut[0] == 'M' && c.pick(2)) call += "," + numeric(depth - 1);
        return call + ")";
    }
    case 6: return std::string(c.pick(2) ? "UCASE$(" : "LCASE$(") + string(depth - 1) + ")";
    default: return in_function ? string(depth - 1) : "FNB$(" + string(depth - 1) + ")";
    }
}

std::string Generator::statement(int depth) {
    switch (c.pick(14)) {
    case 0: return "PRINT " + numeric(depth);
    case 1: return "PRINT " + string(depth) + ";" + numeric(depth - 1);
    case 2: {
        std::string target = c.one_of(numeric_scalars);
        // A string now and then: the mismatch is part of the meaning too.
        std::string value = c.pick(8) ? numeric(depth) : string(depth - 1);
        return (c.pick(3) ? "" : "LET ") + target + "=" + value + ":PRINT " + target;
    }
    case 3: {
        std::string target = std::string(c.one_of(numeric_arrays)) + "(" + subscript(depth) + ")";
        if (c.pick(3) == 0) target = "Q#(" + subscript(depth) + "," + subscript(depth) + ")";
        return target + "=" + numeric(depth) + ":PRINT " + target;
    }
    case 4: {
        std::string target = c.one_of(string_scalars);
        if (c.pick(2)) target = "P$(" + subscript(depth) + ")";
        return target + "=" + string(depth) + ":PRINT " + target;
    }
    case 5: {
        std::string target = c.pick(2) ? c.one_of(string_scalars) : "P$(" + subscript(depth) + ")";
        std::string call = "MID$(" + target + "," + numeric(depth - 1);
        if (c.pick(2)) call += "," + numeric(depth - 1);
        return call + ")=" + string(depth - 1) + ":PRINT " + target;
    }
    case 6: return std::string(c.one_of(read_only_names)) + "=" + numeric(depth - 1);
    case 7: {
        const char* pairs[][2] = {{"A%", "B%"}, {"A#", "B#"}, {"A$", "B$"}, {"A&&", "P&&(1)"}, {"A!", "A#"}};
        const char* const* pair = pairs[c.pick(5)];
        return std::string("SWAP ") + pair[0] + "," + pair[1] + ":PRINT " + pair[0];
    }
    case 8: return "PRINT FNA(" + numeric(depth - 1) + ");FNB$(" + string(depth - 1) + ");FNC%(" +
                   numeric(depth - 1) + "," + numeric(depth - 1) + ")";
    case 9: {
        const char* relations[] = {"=", "<>", "<", ">=", ">", "<="};
        const char* texts[] = {"A$", "B$", "P$(A%)", "P$(1)", "\"abc\"", "\"\"", "P$(A#+1)"};
        std::string condition;
        switch (c.pick(3)) {
        case 0: condition = plain(2) + c.one_of(relations) + plain(2); break;
        case 1: condition = std::string(c.one_of(texts)) + c.one_of(relations) + c.one_of(texts); break;
        default: condition = numeric(depth - 1) + c.one_of(relations) + numeric(depth - 1); break;
        }
        // A branch may be a line number: the next line, past the rest of
        // this one, or for ELSE the one after it, which may not be there.
        std::string branch = "IF " + condition + " THEN " + (c.pick(4) ? statement(depth - 1) : std::to_string(number + 10));
        if (!c.pick(2)) return branch;
        return branch + " ELSE " + (c.pick(4) ? statement(depth - 1) : std::to_string(number + 20));
    }
    case 10: return control();
    case 11: {
        std::string target = c.pick(3) ? c.one_of(numeric_scalars) : c.one_of(plain_elements);
        // Often an update of the target by one operand or two, as loops
        // count and sum (X = X + I * 2).
        const char* updates[] = {"+", "-", "*", "/", "\\", " MOD "};
        auto operand = [&] { return std::string(c.pick(2) ? c.one_of(numeric_scalars) : c.one_of(number_literals)); };
        std::string value;
        switch (c.pick(4)) {
        case 0:
        case 1: value = plain(3); break;
        case 2: value = target + c.one_of(updates) + operand(); break;
        default: value = operand() + c.one_of(updates) + operand() + c.one_of(updates) + target;
        }
        return target + "=" + value + ":PRINT " + target;
    }
    case 12: {
        // The string space the two paths take must be the same, up to its
        // end: a string that doubles until there is no room left (one that
        // nothing prints, since it grows to megabytes).
        if (c.pick(8) == 0) return "FOR K%=1 TO 24:D$=D$+D$+\"Z\":NEXT:PRINT LEN(D$);FREETOP";
        std::string target = c.pick(2) ? c.one_of(string_scalars) : c.one_of(plain_texts);
        return target + "=" + plain_text(3) + ":PRINT " + target + ";FREETOP";
    }
    default: return statement(depth) + ":" + statement(depth - 1);
    }
}

// The jumps: to the subroutines at the end (one returns from inside an IF),
// past the rest of the line, and a WHILE loop that counts to its end. A
// RETURN lands in the middle of the caller's line, where ':' or ELSE may
// follow; the first subroutine returns from inside a loop of its own, which
// ends with it. And a DEFtype, which changes the type of the name A from then on.
std::string Generator::control() {
    switch (c.pick(5)) {
    case 4: return c.pick(2) ? "DEFINT A" : "DEFDBL A";
    case 0: return "GOSUB 8000:PRINT \"R\";";
    case 1: return "GOSUB 8010";
    case 2: return "GOTO " + std::to_string(number + 10);
    default: return "W%=0:WHILE W%<" + std::string(c.pick(2) ? "2" : "(A% MOD 4)") + ":W%=W%+1:PRINT W%;:WEND";
    }
}

// A loop over a body of a few statements, nested at most twice; the NEXT
// on the FOR's line or a line of its own, with or without its variable.
void Generator::loop() {
    const LoopShape& shape = loop_shapes[c.pick(static_cast<int>(std::size(loop_shapes)))];
    std::string variable = shape.variable;
    if (loop_depth == 1) variable[0] = 'J';
    std::string head = "FOR " + variable + "=" + shape.start + " TO " + shape.limit;
    // Only a step of 1 may be left out: a default step would never get a
    // SINGLE past 1E38.
    if (std::strcmp(shape.step, "1") != 0 || c.pick(4)) head += std::string(" STEP ") + shape.step;
    bool named = c.pick(2);
    if (c.pick(3) == 0) {
        add(head + ":PRINT " + variable + ";:" + statement(1) + ":NEXT" + (named ? " " + variable : ""));
        return;
    }
    add(head);
    add("PRINT " + variable + ";");
    loop_depth++;
    int statements = 1 + c.pick(3);
    for (int i = 0; i < statements; i++) {
        // An inner loop whose NEXT failed keeps its frame; an unnamed NEXT
        // after it would step the inner loop again, for ever.
        if (loop_depth < 2 && c.pick(4) == 0) { loop(); named = true; }
        else add(statement(2));
    }
    loop_depth--;
    add(named ? "NEXT " + variable : "NEXT");
}

}  // namespace

std::vector<std::string> two_paths_program(const uint8_t* choices, size_t size) {
    Generator g{{choices, size, 0}, false, 0, {}, 100};
    std::vector<std::string> head = {
        "10 ON ERROR GOTO 9000",
        "20 RANDOMIZE 7:DIM P%(6),P&(6),P&&(6),P!(6),P#(6),P$(6),Q#(2,3)",
    };
    g.in_function = true;
    head.push_back("30 DEF FNA(X)=X*" + g.numeric(2));
    head.push_back("40 DEF FNB$(S$)=S$+" + g.string(2));
    head.push_back("50 DEF FNC%(X%,Y#)=X%-Y#*" + g.numeric(2));
    g.in_function = false;
    g.lines = head;
    for (int statements = 0; g.c.left() && statements < 40; statements++) {
        if (g.c.pick(5) == 0) g.loop();
        else g.add(g.statement(3));
    }
    g.lines.push_back("8000 FOR Z%=1 TO 3:PRINT \"S\";A%::RETURN");
    g.lines.push_back("8010 A#=A#+1:IF A#>3 THEN RETURN ELSE PRINT \"T\";A#:RETURN");
    g.lines.push_back("8990 PRINT \"DONE\";A%;B%;A&;B&;A&&;B&&;A!;B!;A#;B#;A;A$;B$;FREETOP:END");
    // An error found when a line is first read (an overflowing literal)
    // comes again on every RESUME NEXT into that line: the count ends it.
    g.lines.push_back("9000 PRINT \"E\";ERR;ERL:N%=N%+1:IF N%<300 THEN RESUME NEXT");
    g.lines.push_back("9010 END");
    return g.lines;
}

namespace {

std::string* recording;

void record(uint8_t code) { recording->push_back(code == 13 ? '\n' : static_cast<char>(code)); }

// Arenas of the session's own unless a host (the unit tests) made them.
void prepare_arenas() {
    if (arenas.code_base) return;
    constexpr uint64_t data_size = 4u << 20;
    create_framebuffer(1024, 768);
    arenas.code_base = static_cast<uint8_t*>(std::aligned_alloc(4096, CODE_ARENA_SIZE));
    arenas.data_base = static_cast<uint8_t*>(std::aligned_alloc(4096, data_size));
    arenas.data_size = data_size;
    if (!arenas.code_base || !arenas.data_base) std::abort();
}

}  // namespace

std::string two_paths_transcript(const std::vector<std::string>& program, bool fast) {
    prepare_arenas();
    bool was_fast = fast_paths_on;
    set_fast_paths(fast);
    reset_to_fresh_interpreter();
    console_clear_all();
    std::string text;
    recording = &text;
    auto* saved = console.transcript;
    console.transcript = record;
    char line[256];
    for (const std::string& typed : program) {
        std::snprintf(line, sizeof line, "%s", typed.c_str());
        execute_direct_line(line);
    }
    std::strcpy(line, "RUN");
    execute_direct_line(line);
    console.transcript = saved;
    set_fast_paths(was_fast);
    return text;
}

std::string two_paths_difference(const std::vector<std::string>& program) {
    std::string fast = two_paths_transcript(program, true);
    std::string general = two_paths_transcript(program, false);
    if (fast == general) return "";
    std::string report = "The fast and the general paths differ on this program:\n";
    for (const std::string& line : program) report += line + "\n";
    return report + "--- fast paths:\n" + fast + "--- general paths:\n" + general;
}

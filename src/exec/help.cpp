// HELP: the categorised index of the language, or the one-line description
// of one name. The topics come from the help columns of the keyword list
// and from the built-in tables, each entry carrying its category, its place
// in the index and its description; a few topics that are neither live here.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "eval/builtins.h"
#include "exec/error_state.h"
#include "exec/listings.h"
#include "program/help_topic.h"
#include "program/keywords.h"

namespace {

const char INDEX_HEADER[] =
    "Corvale BASIC language reference. Type HELP and a name (HELP PRINT, HELP MID$) for its syntax and purpose.";
const char SUPPORT_LINE[] = "Corvale BASIC support: questions and bug reports are welcome.";
const char SUPPORT_WHERE[] = "Send them to the Corvale BASIC team through the project's issue tracker.";

const char* const category_names[HELP_CATEGORY_COUNT + 1] = {
    "", "PROGRAM", "FLOW", "DATA", "FUNCTIONS", "IO", "FILES", "GRAPHICS", "SYSTEM", "SYNTAX",
};

struct KeywordTopic {
    const char* text;
    HelpTopic help;
};
const KeywordTopic keyword_topics[] = {
#define KEYWORD(text, name, code, handler, category, place, help) {text, {category, place, help}},
#include "program/keyword_list.h"
#undef KEYWORD
};

// Topics that are not in the keyword list and the built-in tables: FIND is a command
// recognised by name, ON TIMER, ON PLAY, ON KEY and DEF SEG two words.
struct ExtraTopic {
    const char* name;
    HelpTopic help;
};
const ExtraTopic extra_topics[] = {
    {"FIND", {HELP_PROGRAM, 7, "FIND string$ [, range] - list the program lines that contain a text, letter case ignored"}},
    {"ON TIMER", {HELP_SYNTAX, 13, "ON TIMER(n) GOSUB line - bind timer n (0..7) to a GOSUB handler"}},
    {"ON PLAY", {HELP_IO, 18, "ON PLAY(n) GOSUB line - run line when background music falls below n (1..32) notes; PLAY ON|OFF|STOP switches it"}},
    {"ON KEY", {HELP_SYNTAX, 18, "ON KEY(n) GOSUB line - bind key n (F1..F10 1..10, Up 11, Left 12, Right 13, Down 14) to a GOSUB handler; KEY(n) ON arms it"}},
    {"DEF SEG", {HELP_SYSTEM, 29, "DEF SEG [= segment] - accepted and remembered; PEEK and POKE take whole 64-bit addresses"}},
};

struct TopicEntry {
    const char* name;
    const HelpTopic* help;
};
constexpr int MAX_TOPICS = 256;
TopicEntry topics[MAX_TOPICS];
int topic_count = 0;
bool topics_ready = false;

void add_topic(const char* name, const HelpTopic* help) {
    if (help->category == HELP_NONE || !help->description || topic_count == MAX_TOPICS) return;
    for (int i = 0; i < topic_count; i++)
        if (std::strcmp(topics[i].name, name) == 0) return;  // TIMER is a function and a value
    topics[topic_count++] = {name, help};
}

void add_builtins(const Builtin* table, size_t count) {
    for (size_t i = 0; i < count; i++) add_topic(table[i].name, &table[i].help);
}

// The index order: by category, then by place within the category.
void collect_topics() {
    if (topics_ready) return;
    for (const KeywordTopic& k : keyword_topics) add_topic(k.text, &k.help);
    size_t n;
    const Builtin* functions = builtin_functions(&n);
    add_builtins(functions, n);
    const Builtin* values = builtin_system_values(&n);
    add_builtins(values, n);
    for (const ExtraTopic& t : extra_topics) add_topic(t.name, &t.help);
    std::sort(topics, topics + topic_count, [](const TopicEntry& a, const TopicEntry& b) {
        if (a.help->category != b.help->category) return a.help->category < b.help->category;
        return a.help->position < b.help->position;
    });
    topics_ready = true;
}

// Writes lines, counting them, and pauses when the next ones would not fit.
struct HelpWriter {
    uint32_t rows;
    uint32_t limit;    // characters per line
    uint32_t lines = 0;
    uint32_t column = 0;

    HelpWriter() {
        TextArea a = effective_text_area();
        rows = a.rows();
        limit = a.columns() < 79 ? a.columns() : 79;
    }
    void put(const char* text, size_t n) {
        for (size_t i = 0; i < n; i++) console_put_char(static_cast<uint8_t>(text[i]));
        column += static_cast<uint32_t>(n);
    }
    void end_line() {
        console_put_char(13);
        lines++;
        column = 0;
    }
    void pause_unless_room(uint32_t needed) {
        if (rows > 3 && rows - 1 < lines + needed) {
            pause_for_key();
            lines = 0;
        }
    }
    // Words separated by single spaces, a new line when the next word does
    // not fit; a word longer than a line stands alone.
    void wrapped(const char* text, uint32_t needed) {
        const char* p = text;
        for (;;) {
            while (*p == ' ') p++;
            if (!*p) break;
            const char* word = p;
            while (*p && *p != ' ') p++;
            size_t n = static_cast<size_t>(p - word);
            if (column > 0 && column + 1 + n > limit) end_line();
            if (column > 0) put(" ", 1);
            else pause_unless_room(needed);
            put(word, n);
        }
        end_line();
    }
};

void write_index() {
    HelpWriter w;
    w.wrapped(INDEX_HEADER, 2);
    for (int i = 0; i < topic_count; i++) {
        uint8_t category = topics[i].help->category;
        if (i == 0 || category != topics[i - 1].help->category) {
            w.pause_unless_room(3);
            w.end_line();
            w.put("[", 1);
            w.put(category_names[category], std::strlen(category_names[category]));
            w.put("]", 1);
            w.end_line();
        }
        size_t n = std::strlen(topics[i].name);
        if (w.column > 0 && w.column + 2 + n > w.limit) {
            w.end_line();
            w.pause_unless_room(2);
        }
        w.put("  ", 2);
        w.put(topics[i].name, n);
        if (i + 1 == topic_count || topics[i + 1].help->category != category) w.end_line();
    }
    w.end_line();
    w.pause_unless_room(4);
    w.wrapped(SUPPORT_LINE, 2);
    w.wrapped(SUPPORT_WHERE, 2);
}

// HELP CLASSIC: what the classic dialect changes. It is no entry of the
// index, which lists the language as this system speaks it.
const char* const classic_help[] = {
    "OPTION CLASSIC (or --classic) speaks the classic PC interpreter's dialect; OPTION CORVALE returns. It changes:",
    "- unsuffixed names are SINGLE; an array used before DIM has bound 10",
    "- NEXT I,J closes loops in order; => and =< are relations; a string may stay open at the line end",
    "- keywords are found inside words (FORI=1TO9, GOTO100), GO TO and GO SUB are two words; names may hold periods;"
    " A[1] is A(1); DIR, BASE, TRACE and the like are names",
    "- lines of up to 255 characters and 255 tokens",
    "- a trapped error prints nothing; division by zero and overflow print their message and go on",
    "- Ready. and errors start a new line; STOP says Break in and the line",
    "- INKEY$ gives CHR$(0) and the scan code for special keys",
    "- SAVE, LOAD, MERGE, CHAIN and RUN add .BAS to a name without an extension; RUN line, RUN file$[,R]"
    " and LOAD file$,R work in a program too",
    "- PRINT uses 80 columns; TAB and SPC take their argument modulo the width; .00001 is not 1E-05;"
    " DOUBLE shows 16 digits; PRINT USING follows the classic field rules",
    "- INPUT asks again for extra values; INPUT; and LINE INPUT; keep the cursor on the line",
    "- DATA may follow other statements and ends at a colon",
    "- COLOR foreground,background,border and PAINT point,paint,border take colour numbers; after DEF SEG, PEEK and POKE reach the classic"
    " memory with its BIOS data area and the text screen at B800:0",
};

void write_classic_help() {
    HelpWriter w;
    for (const char* line : classic_help) w.wrapped(line, 1);
}

void write_topic(const char* topic) {
    if (std::strcmp(topic, "CLASSIC") == 0) {
        write_classic_help();
        return;
    }
    for (int i = 0; i < topic_count; i++) {
        if (std::strncmp(topics[i].name, topic, 40) != 0) continue;
        HelpWriter w;
        w.wrapped(topics[i].help->description, 1);
        return;
    }
    console_put_string("No help for ");
    console_put_string(topic);
    console_put_char(13);
}

}  // namespace

void stmt_help(Token*& cursor) {
    cursor++;
    collect_topics();
    if (is_statement_end(cursor)) {
        write_index();
        return;
    }
    char topic[48];
    if (cursor->kind == TK_IDENT) {
        std::snprintf(topic, sizeof topic, "%.47s", cursor->name);
        if (std::strcmp(topic, "STARTUP") == 0) std::strcpy(topic, "STARTUP.BAS");  // has no topic
    } else if (const Keyword* k = keyword_by_code(cursor->kind)) {
        std::snprintf(topic, sizeof topic, "%s", k->text);
    } else {
        raise_error("Syntax Error");
        return;
    }
    cursor++;
    write_topic(topic);
}

int help_topic_count() {
    collect_topics();
    return topic_count;
}

const char* help_topic_name(int i) { return topics[i].name; }
const HelpTopic* help_topic(int i) { return topics[i].help; }

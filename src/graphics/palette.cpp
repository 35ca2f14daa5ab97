// PALETTE and PCOPY. PALETTE works on the attributes of a numbered screen
// mode; without one it takes the 16 colours of the text screen.
#include "console/console.h"
#include "eval/arguments.h"
#include "eval/builtins.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "graphics/graphics_statements.h"
#include "graphics/screen_modes.h"

namespace {

// A colour number for an attribute; -1 leaves the attribute as it is.
bool set_attribute(int64_t attribute, int64_t colour_number) {
    if (attribute < 0 || attribute >= screen_mode.attributes) {
        raise_error("Illegal function call");
        return false;
    }
    if (colour_number == -1) return true;
    uint32_t colour;
    if (!palette_colour(colour_number, &colour)) return false;
    set_attribute_colour(static_cast<uint32_t>(attribute), colour);
    return true;
}

// PALETTE USING array(index): one element per attribute from the index on.
void palette_using(Token*& cursor) {
    cursor++;
    if (cursor->kind != TK_IDENT || cursor[1].kind != '(') { raise_error("Syntax Error"); return; }
    Descriptor* array = find_variable(cursor->name, true);
    if (!array) { raise_error("Array not dimensioned"); return; }
    if (array->type == VT_STRING) { raise_error("Type mismatch"); return; }
    cursor++;
    uint8_t* slot = static_cast<uint8_t*>(array_element(array, cursor));
    if (error_state.error_pending || !slot) return;
    uint32_t size = slot_size(array->type);
    const uint8_t* end = array_elements(array) + array_element_count(array) * size;
    if (slot + static_cast<size_t>(screen_mode.attributes) * size > end) {
        raise_error("Illegal function call");
        return;
    }
    for (uint32_t i = 0; i < screen_mode.attributes; i++, slot += size) {
        int64_t colour = value_to_integer(load_value(slot, array->type));
        if (error_state.error_pending || !set_attribute(i, colour)) return;
    }
}

}  // namespace

void stmt_palette(Token*& cursor) {
    cursor++;
    if (cursor->kind == KW_USING) { palette_using(cursor); return; }
    if (is_statement_end(cursor)) { restore_start_colours(); return; }
    int64_t attribute = evaluate_integer(cursor);
    if (error_state.error_pending || !expect_comma(cursor)) return;
    int64_t colour = evaluate_integer(cursor);
    if (!error_state.error_pending) set_attribute(attribute, colour);
}

// PCOPY from, to: the screen has one page, so there is nothing to copy.
void stmt_pcopy(Token*& cursor) {
    cursor++;
    int64_t from = evaluate_integer(cursor);
    if (error_state.error_pending || !expect_comma(cursor)) return;
    int64_t to = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (from < 0 || from > 7 || to < 0 || to > 7) raise_error("Illegal function call");
}

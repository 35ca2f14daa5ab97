// The PLAY event. It is only watched in background music, where the
// program runs on while the notes play. While its handler runs, or while
// PLAY STOP holds it, an event is remembered and fires later; PLAY OFF
// forgets it.
#include "sound/play_event.h"

#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "exec/trapping.h"
#include "sound/sound.h"
#include "sound/sound_statements.h"

namespace {

enum class Trapping : uint8_t { Off, On, Stopped };

struct PlayEvent {
    int64_t handler;     // ON PLAY(n) GOSUB line; 0: none
    uint32_t threshold;  // n
    Trapping trapping;
    bool in_handler, pending;
    uint32_t last_count;  // notes queued when last looked at
};
PlayEvent play_event;

void update_mask() {
    const PlayEvent& e = play_event;
    if (e.handler != 0 && e.trapping != Trapping::Off) armed_event_mask |= PLAY_EVENT_BIT;
    else armed_event_mask &= static_cast<uint16_t>(~PLAY_EVENT_BIT);
}

}  // namespace

bool play_event_statement(Token*& cursor) {
    PlayEvent& e = play_event;
    if (cursor->kind == KW_ON) {
        e.trapping = Trapping::On;
    } else if (cursor->kind == KW_STOP) {
        e.trapping = Trapping::Stopped;
    } else if (is_ident(cursor, "OFF")) {
        e.trapping = Trapping::Off;
        e.pending = false;
    } else {
        return false;
    }
    cursor++;
    e.last_count = notes_queued();
    update_mask();
    return true;
}

void on_play_gosub(Token*& cursor) {
    cursor++;
    if (cursor->kind != '(') { raise_error("Expected ("); return; }
    cursor++;
    int64_t n = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (cursor->kind != ')') { raise_error("Expected )"); return; }
    cursor++;
    if (n < 1 || n > 32) { raise_error("Illegal function call"); return; }
    if (cursor->kind != KW_GOSUB) { raise_error("Syntax error"); return; }
    cursor++;
    int64_t line = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (line < 0) { raise_error("Illegal function call"); return; }
    play_event.handler = line;
    play_event.threshold = static_cast<uint32_t>(n);
    play_event.pending = false;
    play_event.last_count = notes_queued();
    update_mask();
}

void play_event_notes_added() { play_event.last_count = notes_queued(); }

bool poll_play_event() {
    PlayEvent& e = play_event;
    uint32_t count = notes_queued();
    if (music_state.background && e.last_count >= e.threshold && count < e.threshold) e.pending = true;
    e.last_count = count;
    if (!e.pending || e.trapping != Trapping::On || e.in_handler) return false;
    return fire_event(PLAY_EVENT, e.handler, &e.in_handler, &e.pending);
}

void play_event_returned() { play_event.in_handler = false; }

void reset_play_event() {
    play_event = {};
    update_mask();
}

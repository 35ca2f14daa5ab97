// BEEP, SOUND, PLAY and PLAY(n). Foreground sound holds the program until
// it has been heard; background sound queues up to 32 notes and lets the
// program go on. A break while the program waits stops the sound.
#include "sound/sound_statements.h"

#include <cmath>

#include "eval/arguments.h"
#include "eval/builtins.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "sound/play_event.h"
#include "sound/sound.h"

namespace {

constexpr MusicState MUSIC_DEFAULTS = {4, 4, 120, 7, false};

constexpr uint32_t BACKGROUND_NOTES = 32;
constexpr double TICKS_PER_SECOND = 18.2;
constexpr double REST_FREQUENCY = 32767;

uint32_t samples_for(double seconds) {
    double n = std::round(seconds * SOUND_SAMPLE_RATE);
    return n > 4e9 ? 4000000000u : static_cast<uint32_t>(n);
}

}  // namespace

MusicState music_state = MUSIC_DEFAULTS;

bool play_note(double frequency, double seconds, uint8_t eighths) {
    uint32_t total = samples_for(seconds);
    uint32_t sound = static_cast<uint32_t>(std::round(total * (eighths / 8.0)));
    SoundNote note{phase_step_for(frequency), sound, total - sound};
    // A foreground note waits only for the one playing, so that notes and
    // SOUNDs follow each other without a gap.
    uint32_t limit = music_state.background ? BACKGROUND_NOTES : 2;
    if (!queue_note(note, limit)) {
        // Broken while it waited: the program stops here, or its ON BREAK
        // handler takes over.
        input_break();
        return false;
    }
    play_event_notes_added();
    return true;
}

void reset_sound() {
    stop_sound();
    music_state = MUSIC_DEFAULTS;
}

void stmt_beep(Token*& cursor) {
    cursor++;
    if (sound_bell) sound_bell();
    bool background = music_state.background;
    music_state.background = false;
    bool played = play_note(800, 0.25, 8);
    music_state.background = background;
    if (played && !wait_for_queue(0)) input_break();
}

void stmt_sound(Token*& cursor) {
    cursor++;
    Value frequency_value, duration_value;
    evaluate(cursor, frequency_value, 1);
    if (error_state.error_pending) return;
    if (cursor->kind != ',') { raise_error("Expected ,"); return; }
    cursor++;
    evaluate(cursor, duration_value, 1);
    if (error_state.error_pending) return;
    double frequency = value_to_real(frequency_value);
    if (error_state.error_pending) return;
    double duration = value_to_real(duration_value);
    if (error_state.error_pending) return;
    if (!(frequency >= 37 && frequency <= 32767) || !(duration >= 0 && duration <= 65535)) {
        raise_error("Illegal function call");
        return;
    }
    if (duration == 0) {
        stop_sound();
        return;
    }
    play_note(frequency == REST_FREQUENCY ? 0 : frequency, duration / TICKS_PER_SECOND, 8);
}

void stmt_play(Token*& cursor) {
    cursor++;
    if (play_event_statement(cursor)) return;
    Value text;
    evaluate(cursor, text, 1);
    if (error_state.error_pending) return;
    if (text.type != VT_STRING) { raise_error("Type mismatch"); return; }
    if (!run_music_macro(text.text, text.length, 0)) return;
    if (!music_state.background && !wait_for_queue(0)) input_break();
}

void play_function(Token*& cursor, Value& out) {
    double n;
    if (!real_form(cursor, &n)) return;  // a dummy argument, as it always was
    out = make_integer(notes_queued(), VT_INTEGER);
}

// The PLAY event: ON PLAY(n) GOSUB runs its handler when background music
// falls from n notes queued to fewer; PLAY ON, OFF and STOP switch it.
#pragma once
#include "program/token.h"

// PLAY ON | OFF | STOP, the cursor after PLAY: false when the statement is
// none of them (a PLAY string).
bool play_event_statement(Token*& cursor);
// Notes were queued: the count the next poll compares with.
void play_event_notes_added();
// Before a statement while the event is armed: fires its GOSUB when due;
// true when it fired.
bool poll_play_event();
// The RETURN of the handler's GOSUB frame.
void play_event_returned();
void reset_play_event();

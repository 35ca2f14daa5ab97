// Signals that ask the session to end (SIGTERM, SIGHUP, SIGINT; a console's
// Ctrl+C or its closing on Windows) are a close request in every mode, as
// closing the window is: the program stops, OUTPUT files are put in place,
// the snapshots are written. A second request while the first is still
// being served ends the process at once, removing the hidden files of
// unfinished writes.
#pragma once

// Called first thing at start-up, before any other thread exists, so that
// every thread leaves these signals to the one that waits for them.
void watch_close_signals();

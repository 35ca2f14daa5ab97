// File channels #1 to #15. OPEN has not arrived yet, so no channel is ever
// open and closing them all has nothing to do.
void close_all_channels() {}

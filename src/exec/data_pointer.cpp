// The DATA pointer. It is reset to the start of the program whenever the
// stored program changes, so it never points into text that moved.
#include "exec/run_state.h"

DataPointer data_pointer = {-1, 0};

void reset_data_pointer() { data_pointer = {-1, 0}; }

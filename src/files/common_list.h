// The COMMON list: the variables and arrays that CHAIN passes on.
#pragma once
#include "eval/data_arena.h"

// Whether COMMON named this variable (an array only as NAME()).
bool in_common_list(const Descriptor& d);
// Emptied by CLEAR, RUN, NEW, LOAD and every CHAIN that loads.
void clear_common_list();

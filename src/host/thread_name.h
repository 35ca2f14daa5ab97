// Names the calling thread for debuggers and the system's process tools.
#pragma once

void name_this_thread(const char* name);

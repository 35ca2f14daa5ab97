// Thread names on POSIX systems (at most 15 characters on Linux).
#include <pthread.h>

#include "host/thread_name.h"

void name_this_thread(const char* name) { pthread_setname_np(pthread_self(), name); }

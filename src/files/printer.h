// The printer of LPRINT and LLIST: a text file, LPT1.TXT in the working
// folder unless the command line names another.
#pragma once
#include "files/channels.h"

// The file name the host sets from --printer; nullptr for the default.
extern const char* printer_file_name;

// The printer's channel, opened (for appending) at its first use; nullptr
// after an error.
FileChannel* printer_channel();
// Writes what is waiting and closes the printer (with every file).
void close_printer();

// The X clipboard's text read through the system's X library. SDL takes a
// selection only in one piece and gets nothing from an owner that sends it
// in increments, as owners do for text of about a megabyte or more; this
// reader takes both, so that a paste of any size arrives.
#pragma once
#include <string>

// Appends the clipboard's UTF-8 text to text; false when there is no X
// display, no owner, no text or the owner stops answering.
bool read_x11_clipboard(std::string& text);

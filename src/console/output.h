// The output layer of PRINT and WRITE: one character sink with three
// targets (a file channel, a named text region, the console).
#pragma once
#include <cstdint>

struct FileChannel;
struct TextWindow;

struct OutputTarget {
    FileChannel* channel;
    TextWindow* region;
};
extern OutputTarget output_target;

void out_char(uint8_t c);
void out_string(const char* text);
void out_bytes(const char* text, uint32_t length);
void out_newline();
void out_end_line();
uint32_t out_column();
uint32_t out_width();
// Prints n in decimal through out_char (the magnitude for a negative n).
void print_line_number(uint64_t n);
void region_put_char(TextWindow* region, uint8_t c);
void region_scroll_up(TextWindow* region);

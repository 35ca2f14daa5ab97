// Pixels, lines and the coordinate helpers shared by the graphics statements.
#pragma once
#include <cstdint>
#include "program/token.h"

// An inclusive pixel rectangle that drawing is limited to.
struct ClipRect {
    int64_t left, top, right, bottom;
};
// The framebuffer, narrowed to the VIEW rectangle while VIEW is active.
ClipRect drawing_clip();
// The whole picture: the framebuffer, or a screen mode's picture in mode pixels.
ClipRect screen_clip();

// Writes one pixel when it lies inside drawing_clip().
void plot_pixel(int64_t x, int64_t y, uint32_t colour);
// The Bresenham line from (x1, y1) to (x2, y2), both ends included. Only
// the part inside the clip rectangle is walked, so a line of any length
// costs at most one step per visible column or row.
void draw_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour);
void draw_line_clipped(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour, const ClipRect& clip);

// Logical coordinates to pixels through WINDOW and VIEW. False when an
// error ("Overflow") was raised.
bool map_point(double x, double y, int64_t* px, int64_t* py);
// [STEP](x,y) as a pixel position.
bool parse_point(Token*& cursor, int64_t* px, int64_t* py);
// ",colour" or ",r,g,b" after a point, or the default when there is no
// item. With box_word_may_follow, a colour followed by ",B" or ",BF" is a
// colour number and the "," is left for LINE.
bool read_colour(Token*& cursor, uint32_t default_colour, uint32_t* colour, bool box_word_may_follow);
// read_colour as LINE and PAINT read their colour.
bool parse_colour(Token*& cursor, uint32_t default_colour, uint32_t* colour);
// One numeric expression as a colour number.
bool colour_argument(Token*& cursor, uint32_t* colour);

// The console statements, and the colour arguments they share with the
// graphics statements.
#pragma once
#include <cstdint>
#include "eval/value.h"
#include "program/token.h"

void stmt_txtwindow(Token*& cursor);  // TXTWINDOW [[@n,]x1,y1,x2,y2]
void stmt_locate(Token*& cursor);     // LOCATE [row][,[col][,...]] | LOCATE @n,row,col
void stmt_cls(Token*& cursor);        // CLS [@n]
void stmt_color(Token*& cursor);      // COLOR [@n,] fg[,bg] | ,bg | r,g,b[,r,g,b]
void stmt_screen(Token*& cursor);     // SCREEN width,height
void stmt_view(Token*& cursor);       // VIEW PRINT [top TO bottom]; other VIEW forms: graphics
void stmt_key(Token*& cursor);        // KEY ON|OFF|LIST | KEY n,text$ | KEY(n) ON|OFF|STOP
void stmt_width(Token*& cursor);      // WIDTH n[,rows] | WIDTH "device",n | WIDTH #f,n
void stmt_lprint(Token*& cursor);     // LPRINT [items | USING fmt$; values]

// A colour number: 0 to 15 the palette, above 15 a direct 0xRRGGBB
// colour; negative raises "Illegal function call". False on an error.
bool colour_from_number(const Value& v, uint32_t* colour);
// Three components of 0 to 255. False on an error.
bool colour_from_rgb(const Value& r, const Value& g, const Value& b, uint32_t* colour);

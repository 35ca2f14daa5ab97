// The graphics statements and POINT. Each statement handler is entered with
// the cursor on its keyword.
#pragma once
#include "eval/value.h"
#include "program/token.h"

void stmt_pset(Token*& cursor);    // PSET point[,colour | ,r,g,b]
void stmt_preset(Token*& cursor);  // PRESET point[,colour | ,r,g,b]
void stmt_graphics_line(Token*& cursor);  // LINE [point]-point[,[colour][,B|BF]]; LINE INPUT
void stmt_circle(Token*& cursor);  // CIRCLE point,radius[,colour[,ignored...]]
void stmt_paint(Token*& cursor);   // PAINT point[,colour | ,r,g,b[,border]]
void stmt_graphics_view(Token*& cursor);  // VIEW [[SCREEN] (x1,y1)-(x2,y2)[,[fill][,border]]]; VIEW PRINT
void stmt_window(Token*& cursor);  // WINDOW [[SCREEN] (x1,y1)-(x2,y2)]
void stmt_draw(Token*& cursor);    // DRAW commands$
void stmt_get(Token*& cursor);     // GET point-point,array; GET [#]n[,record]
void stmt_put(Token*& cursor);     // PUT point,array[,action]; PUT [#]n[,record]
void stmt_loadbmp(Token*& cursor); // LOADBMP slot,file$
void stmt_bitblt(Token*& cursor);  // BITBLT slot,x,y[,key]
void stmt_palette(Token*& cursor); // PALETTE [attribute,colour] | PALETTE USING array(index)
void stmt_pcopy(Token*& cursor);   // PCOPY from,to

// POINT(x,y); the cursor stands on '('.
void function_point(Token*& cursor, Value& out);

// Empties the 32 image slots (every reset of the variables).
void clear_image_slots();

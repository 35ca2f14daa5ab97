// The inspection statements: VARINFO, ARRAYINFO and HELP.
#pragma once
#include "program/token.h"

void stmt_varinfo(Token*& cursor);    // VARINFO [SIMPLE|FULL|0|1]
void stmt_arrayinfo(Token*& cursor);  // ARRAYINFO [SIMPLE|FULL|0|1]
void stmt_help(Token*& cursor);       // HELP [name]

// The HELP topics in index order.
struct HelpTopic;
int help_topic_count();
const char* help_topic_name(int i);
const HelpTopic* help_topic(int i);

// "-- press any key --" and a wait for a key or a break; either way the
// listing then goes on, on a fresh row.
void pause_for_key();

#!/usr/bin/env bash
# Typing a program, listing it, changing a listed line in place with the
# cursor keys, and running it, as in the window.
source "$(dirname "$0")/lib.bash" "$@"

start_corvale 132 50
type_line 'CLS'
type_line '10 PRINT "HELLO";3'
type_line '20 PRINT "END"'
type_line 'LIST'
expect_screen '20 PRINT "END"'
expect_screen 'Ready.'
# CLS's "Ready." is row 0, then the typed lines, LIST, the listing and
# "Ready." again.
expect_cursor 0,7
# Up to line 10 as listed, right onto HELLO, overwrite it, Enter.
keys Up Up Up
for _ in $(seq 10); do keys Right; done
expect_cursor 10,4
tm send-keys -l 'WORLD'
keys End
expect_cursor 18,4
keys BSpace
tm send-keys -l '4'
keys Enter
expect_cursor 0,5
# The editor stored the changed line: list and run it below.
keys Down Down
type_line 'LIST'
expect_rows_with '10 PRINT "WORLD";4' 2  # the edited line and its listing
type_line 'RUN'
expect_screen 'WORLD 4'
expect_rows_with 'END' 4  # three listed or typed lines and the output
# Insert mode and Delete on the line being typed.
type_line 'NEW'
tm send-keys -l 'PRINT 12'
keys Left Left Insert
tm send-keys -l '9'
keys Insert Delete
keys Enter
expect_screen ' 92'
one_row_92() { [ "$(screen_text | grep -c '^ 92$')" = 1 ]; }
wait_until 20 one_row_92 || fail "PRINT 912 with the 1 deleted did not print 92"
echo "terminal edit: passed"

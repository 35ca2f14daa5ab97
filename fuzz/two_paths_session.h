// The fast and the general paths held to one meaning: a program generated
// from a string of choices is run once with the fast paths on and once with
// them off, from a fresh interpreter each time, and the two transcripts are
// compared. The libFuzzer harness two_paths takes its choices from the
// fuzzer's input; the unit test takes them from a seeded generator.
//
// The programs cover what both paths implement: expressions over every
// operator and type, literals that overflow, array elements with bad
// subscripts, built-in functions and system values, DEF FN, assignments to
// scalars, elements, MID$ and read-only names, IF with and without ELSE,
// GOSUB, GOTO and WHILE, and FOR/NEXT over every numeric type near its
// limits. An error is trapped, printed and resumed
// after, so that one program reaches past its first error. Every loop has
// a literal, non-zero step and a variable nothing else assigns, so every
// program ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The program's lines (numbered) made from choices; a choice past the end
// reads as 0, which always picks the shortest form, so any input is a
// program.
std::vector<std::string> two_paths_program(const uint8_t* choices, size_t size);

// What a program prints when it is typed in and RUN, with the fast paths
// on or off, starting from a fresh interpreter.
std::string two_paths_transcript(const std::vector<std::string>& program, bool fast);

// Empty when both paths print the same; otherwise the program and both
// transcripts, for a report.
std::string two_paths_difference(const std::vector<std::string>& program);

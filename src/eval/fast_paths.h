// The fast paths are the second implementations kept beside the general
// ones for speed: compiled expressions and assignments, the quick NEXT and
// the in-place line steps of the run loop. Each meaning has a general path
// that is always there, so the fast ones can be turned off as a whole: a
// build can leave them off (CORVALE_FAST_PATHS=OFF), and a test can switch
// between the two in one process to compare their transcripts.
//
// The switch is read only where a fast path is first set up (when an
// expression or assignment would be compiled, when FOR decides how its NEXT
// steps, and through the run loop's line-start test), never per statement.
#pragma once

extern bool fast_paths_on;

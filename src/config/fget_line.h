// Reads one line of a file without its line break.
#pragma once

#include <cstdio>

// 0 when the file is already at its end. Otherwise reads up to a line feed, a zero
// byte or the end of the file, dropping carriage returns, stores at most size - 1
// bytes and returns the number stored plus 1. A longer line is cut (with a warning)
// and its rest is left for the next call.
int fget_line(FILE *file, char *dest, int size);

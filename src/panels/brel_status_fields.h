// Reading the fields of the status records: fields are separated by runs of
// blanks, tabs and line feeds, and a numeric field is its leading decimal
// integer (optional sign, digits up to the first other character, 0 when there
// are none). Values beyond 32 bits saturate instead of wrapping.
#pragma once

// The leading integer of text after any blanks; 0 when there is none.
int leading_int(const char *text);
// Skips blanks, tabs and line feeds.
const char *skip_field_blanks(const char *text);
// Reads the next field at text into value and moves text past it; false, with
// nothing changed, when no field is left.
bool read_int_field(const char *&text, int *value);

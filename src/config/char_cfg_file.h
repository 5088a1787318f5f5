// The per-character file: the single_config element, its children in a fixed
// order when written and in any order (names matched by their first word, A-Z
// folded) when read, and the rule for turning a character name into a file name.
#pragma once

class brel_xml_reader;
class brel_xml_writer;
class char_cfg;

// 1 when name can be a file name in the character directory: non-empty, a single
// path component (no slash, backslash or colon), not "." or "..". Names come from
// the game server; any other name never reaches the file system.
int is_usable_char_config_name(const char *name);

// Writes the whole single_config element.
void write_char_cfg(brel_xml_writer &writer, const char_cfg &cfg);
// Reads the children of a single_config element whose opening tag was just read,
// through its closing tag. Unknown elements are skipped; a value that cannot be
// read leaves the field as it was. No validation.
void read_char_cfg_children(brel_xml_reader &reader, char_cfg &cfg);

// The system clipboard for plain text, with retries while another program
// holds it open.
#pragma once

#include <string>

// Places text on the clipboard; false (logged) when it stayed busy.
bool set_clipboard_data(const std::string &text);
// Reads the clipboard's text; false when it holds none or stayed busy.
bool get_clipboard_data(std::string *text);

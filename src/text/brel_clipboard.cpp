/*
 * Opens the system clipboard, copies text in or out and closes it again, retrying while it cannot
 * be opened. Both functions block the calling thread during the retries.
 */
#include "text/brel_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "support/debug_log.h"

namespace {

// 300 attempts with 10 ms between them wait about three seconds before giving up.
constexpr int clipboard_attempts = 300;
constexpr int clipboard_retry_ms = 10;

}  // namespace

bool set_clipboard_data(const std::string &text) {
  wxLogNull no_error_popups;
  for (int attempt = 0; attempt < clipboard_attempts; ++attempt) {
    if (attempt > 0) wxMilliSleep(clipboard_retry_ms);
    if (!wxTheClipboard->Open()) continue;
    // The clipboard takes ownership of the data object, so it must not be deleted here. Each byte
    // becomes the character of the same number, whatever the locale.
    wxTheClipboard->SetData(new wxTextDataObject(wxString::From8BitData(text.data(), text.size())));
    wxTheClipboard->Close();
    return true;
  }
  if (get_debug_level() > 1) debug_print("Error in set_clipboard_data(), unable to open clipboard.\n");
  return false;
}

bool get_clipboard_data(std::string *text) {
  wxLogNull no_error_popups;
  for (int attempt = 0; attempt < clipboard_attempts; ++attempt) {
    if (attempt > 0) wxMilliSleep(clipboard_retry_ms);
    if (!wxTheClipboard->Open()) continue;
    bool found = false;
    if (wxTheClipboard->IsSupported(wxDF_TEXT)) {
      wxTextDataObject data;
      if (wxTheClipboard->GetData(data)) {
        const wxString got = data.GetText();
        // Text beyond Latin-1 has no 8-bit form; it comes as UTF-8 then.
        wxScopedCharBuffer bytes = got.To8BitData();
        if (bytes.length() == 0 && !got.empty()) bytes = got.utf8_str();
        text->assign(bytes.data(), bytes.length());
        found = true;
      }
    }
    wxTheClipboard->Close();
    // Only a failed open is retried; an open clipboard without text returns false at once and
    // leaves the caller's string alone.
    return found;
  }
  if (get_debug_level() > 1) debug_print("Error in get_clipboard_data(), unable to open clipboard.\n");
  return false;
}

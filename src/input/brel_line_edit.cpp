/*
 * Joins a rich multi-line text control to the input logic in both directions. Key, wheel, focus
 * and clipboard events go to logic_, while the logic reads and changes the control through the
 * line_edit_control overrides. Text crosses between them as UTF-8. In password mode the text stays
 * in the control in full and is hidden by colour alone, which is why the copy, cut and mouse
 * handlers ask logic_ for the mode first.
 */
#include "input/brel_line_edit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

wxBEGIN_EVENT_TABLE(brel_line_edit, wxTextCtrl)
  EVT_KEY_DOWN(brel_line_edit::on_key_down)
  EVT_KEY_UP(brel_line_edit::on_key_up)
  EVT_KILL_FOCUS(brel_line_edit::on_kill_focus)
  EVT_MOUSEWHEEL(brel_line_edit::on_mouse_wheel)
  EVT_TEXT_PASTE(wxID_ANY, brel_line_edit::pasteEvent)
  EVT_TEXT_COPY(wxID_ANY, brel_line_edit::on_copy_or_cut)
  EVT_TEXT_CUT(wxID_ANY, brel_line_edit::on_copy_or_cut)
  EVT_LEFT_DOWN(brel_line_edit::on_selecting_mouse)
  EVT_LEFT_DCLICK(brel_line_edit::on_selecting_mouse)
  EVT_MOTION(brel_line_edit::on_selecting_mouse)
  EVT_LEFT_UP(brel_line_edit::on_left_up)
wxEND_EVENT_TABLE()

namespace {

const long edit_style = wxTE_MULTILINE | wxTE_RICH2 | wxTE_PROCESS_ENTER | wxTE_NOHIDESEL | wxBORDER_NONE;

// Key codes with Shift held are reported by some layouts as the shifted
// character; the bindings name the key itself.
int unshifted(int code) {
  // The two strings pair up by position and must stay equally long: '{' at index 12 gives '['.
  static const char shifted[] = "!@#$%^&*()_+{}|";
  static const char plain[] = "1234567890-=[]\\";
  for (int i = 0; shifted[i]; i++)
    if (code == shifted[i]) return plain[i];
  return code;
}

// Keypad codes are tried first and give the same values as the main keys, so *keypad alone tells
// keypad Up from the arrow key. Keypad walking depends on that difference.
int translate_code(int code, bool *keypad) {
  *keypad = true;
  switch (code) {
    case WXK_NUMPAD_LEFT: return key_left;
    case WXK_NUMPAD_RIGHT: return key_right;
    case WXK_NUMPAD_UP: return key_up;
    case WXK_NUMPAD_DOWN: return key_down;
    case WXK_NUMPAD_HOME: return key_home;
    case WXK_NUMPAD_END: return key_end;
    case WXK_NUMPAD_PAGEUP: return key_page_up;
    case WXK_NUMPAD_PAGEDOWN: return key_page_down;
    case WXK_NUMPAD_INSERT: return key_insert;
    case WXK_NUMPAD_DELETE: return key_delete;
    case WXK_NUMPAD_BEGIN:
    case WXK_CLEAR: return key_begin;
    case WXK_NUMPAD_ENTER: return key_enter;
    case WXK_NUMPAD_ADD: return '+';
    case WXK_NUMPAD_SUBTRACT: return '-';
    default: break;
  }
  *keypad = false;
  switch (code) {
    case WXK_BACK: return key_backspace;
    case WXK_TAB: return key_tab;
    case WXK_RETURN: return key_enter;
    case WXK_ESCAPE: return key_escape;
    case WXK_LEFT: return key_left;
    case WXK_RIGHT: return key_right;
    case WXK_UP: return key_up;
    case WXK_DOWN: return key_down;
    case WXK_HOME: return key_home;
    case WXK_END: return key_end;
    case WXK_PAGEUP: return key_page_up;
    case WXK_PAGEDOWN: return key_page_down;
    case WXK_INSERT: return key_insert;
    case WXK_DELETE: return key_delete;
    default: break;
  }
  // The function keys are consecutive in both numberings, so F3 becomes key_f1 + 2.
  if (code >= WXK_F1 && code <= WXK_F12) return key_f1 + (code - WXK_F1);
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  // Other codes, among them keypad digits with Num Lock on, become key_other. That value has no
  // binding, so the digits are typed as usual.
  if (code >= 32 && code <= 126) return code;
  return key_other;
}

}  // namespace

brel_line_edit::brel_line_edit(wxWindow *parent, brel_command_target &target, SConfig &config)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, edit_style),
      logic_(*this, target, config) {
  set_masked_colors(false);
}

key_press brel_line_edit::translate_key(const wxKeyEvent &event) {
  key_press press;
  press.ctrl = event.ControlDown();
  press.shift = event.ShiftDown();
  press.alt = event.AltDown();
  press.meta = event.MetaDown();
  press.code = translate_code(event.GetKeyCode(), &press.keypad);
  // This runs after the keypad translation, so Shift with keypad plus arrives as '='; the Ctrl
  // bindings accept both characters.
  if (press.shift) press.code = unshifted(press.code);
  return press;
}

void brel_line_edit::on_key_down(wxKeyEvent &event) {
  // A key that is not skipped never reaches the control's own editing, so the logic's result
  // decides whether the key also edits the text.
  if (logic_.on_key_down(translate_key(event))) event.Skip();
}

void brel_line_edit::on_key_up(wxKeyEvent &event) {
  logic_.on_key_up();
  event.Skip();
}

// A key released while another window has the focus never reports its release here.
void brel_line_edit::on_kill_focus(wxFocusEvent &event) {
  logic_.on_key_up();
  event.Skip();
}

void brel_line_edit::on_mouse_wheel(wxMouseEvent &event) {
  // Sideways scrolling is left to the control; vertical scrolling goes to the logic and does not
  // move the edit itself.
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    event.Skip();
    return;
  }
  logic_.on_mouse_wheel(event.GetWheelRotation(), event.GetWheelDelta());
}

// The event is not skipped, so the control's built-in paste does not run as well.
void brel_line_edit::pasteEvent(wxClipboardTextEvent &) { logic_.paste_event(); }

// The control's own copy and cut (Ctrl+Insert, Shift+Delete, its context menu)
// are refused in password mode: not skipping the event stops them.
void brel_line_edit::on_copy_or_cut(wxClipboardTextEvent &event) {
  if (logic_.is_unmasked()) event.Skip();
}

// In password mode the mouse only gives the focus: a selection would show the
// password and put it on the primary selection.
void brel_line_edit::on_selecting_mouse(wxMouseEvent &event) {
  // Moving() is motion with no button down, which cannot select; a drag in password mode is
  // swallowed.
  if (logic_.is_unmasked() || (event.Moving())) {
    event.Skip();
    return;
  }
  // The swallowed press would not give the control the focus, so it is set by hand.
  if (event.LeftDown() || event.LeftDClick()) SetFocus();
}

// A selection the control made on its own (a triple click) goes at once.
void brel_line_edit::on_left_up(wxMouseEvent &event) {
  if (!logic_.is_unmasked()) logic_.drop_selection();
  event.Skip();
}

void brel_line_edit::set_font(const wxFont &font) {
  logic_.restore_colors();
  SetFont(font);
  logic_.restore_colors();
}

std::string brel_line_edit::get_text() { return std::string(GetValue().utf8_str()); }

void brel_line_edit::set_text(const std::string &text) {
  // ChangeValue sends no text event. It can leave the caret at the start, so the caret is moved
  // behind the new text.
  ChangeValue(wxString::FromUTF8(text.c_str()));
  SetInsertionPointEnd();
}

void brel_line_edit::clear() { ChangeValue(wxEmptyString); }

long brel_line_edit::get_caret() { return GetInsertionPoint(); }

// Equal ends place the caret and drop an existing selection.
void brel_line_edit::set_caret(long position) { SetSelection(position, position); }

long brel_line_edit::get_last_position() { return GetLastPosition(); }

void brel_line_edit::get_selection(long *from, long *to) { GetSelection(from, to); }

void brel_line_edit::set_selection(long from, long to) { SetSelection(from, to); }

// Behaves like typing: a selection is replaced, otherwise the text goes in at the caret.
void brel_line_edit::write_text(const std::string &text) {
  long from = 0, to = 0;
  GetSelection(&from, &to);
  wxString value = wxString::FromUTF8(text.c_str());
  if (from != to)
    Replace(from, to, value);
  else
    WriteText(value);
}

void brel_line_edit::set_masked_colors(bool masked) {
  const wxColour background = *wxBLACK;
  // Masked text is black on black, so GetValue still returns what was really typed.
  const wxColour foreground = masked ? *wxBLACK : *wxWHITE;
  SetBackgroundColour(background);
  SetForegroundColour(foreground);
  // The style carries the current font, so restyling after a font change also moves existing text
  // to the new font.
  wxTextAttr style(foreground, background, GetFont());
  // The default style covers only text entered from now on.
  SetDefaultStyle(style);
  // Text already in the control takes the colours too, so nothing typed shows.
  if (GetLastPosition() > 0) SetStyle(0, GetLastPosition(), style);
  Refresh();
}

void brel_line_edit::set_clipboard_text(const std::string &text) {
  // Opening can fail, for example while another program holds the clipboard; the text is then not
  // copied.
  if (!wxTheClipboard->Open()) return;
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
  wxTheClipboard->Close();
}

// Returns false and leaves *text untouched when the clipboard cannot be opened or yields no text.
bool brel_line_edit::get_clipboard_text(std::string *text) {
  if (!wxTheClipboard->Open()) return false;
  bool found = false;
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) {
      *text = std::string(data.GetText().utf8_str());
      found = true;
    }
  }
  // Reached whether or not text was found, so an opened clipboard does not stay locked to other
  // programs.
  wxTheClipboard->Close();
  return found;
}

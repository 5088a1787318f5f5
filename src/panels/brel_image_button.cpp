/*
 * Ties a drawn button's mouse input, state and pictures together. OnMouse reduces a wx event to
 * one kind, mouse_event lets handle_button_mouse change state_ and acts on the outcome, and render
 * picks the look from state_ and pictures_. Whatever changes either of them asks for a repaint. A
 * flash runs beside this on the base window's animation.
 */
#include "panels/brel_image_button.h"

// EVT_MOUSE_EVENTS sends every kind of mouse event, entering and leaving included, to the one
// handler.
wxBEGIN_EVENT_TABLE(brel_image_button, brel_embedded_window)
  EVT_MOUSE_EVENTS(brel_image_button::OnMouse)
wxEND_EVENT_TABLE()

brel_image_button::brel_image_button(wxWindow *parent, wxWindowID id, brel_button_host &host)
    : brel_embedded_window(parent, id, wxDefaultPosition, wxSize(20, 20), 0, "image button"), host_(host) {}

void brel_image_button::set_normal_image(const brel_bitmap &image) {
  pictures_.picture[PICTURE_NORMAL].CopyFrom(image);
  refresh();
}

void brel_image_button::set_normal_hover_image(const brel_bitmap &image) {
  pictures_.picture[PICTURE_NORMAL_HOVER].CopyFrom(image);
  // A pressed hover picture alone does not raise this flag.
  pictures_.has_hover_images = true;
  refresh();
}

void brel_image_button::set_pressed_image(const brel_bitmap &image) {
  pictures_.picture[PICTURE_PRESSED].CopyFrom(image);
  refresh();
}

void brel_image_button::set_pressed_hover_image(const brel_bitmap &image) {
  pictures_.picture[PICTURE_PRESSED_HOVER].CopyFrom(image);
  refresh();
}

void brel_image_button::set_disabled_image(const brel_bitmap &image) {
  pictures_.picture[PICTURE_DISABLED].CopyFrom(image);
  refresh();
}

void brel_image_button::set_images(brel_button_pictures &&pictures) {
  const bool had_hover = pictures_.has_hover_images;
  pictures_ = std::move(pictures);
  // Once raised, the flag survives a rebuild whose new set lacks it. It is read before the move
  // because the move overwrites it.
  pictures_.has_hover_images = pictures_.has_hover_images || had_hover;
  refresh();
}

void brel_image_button::set_image_state(int state) {
  state_.image_state = state;
  refresh();
}

void brel_image_button::enable(bool enabled) {
  // Hover is dropped before the repaint, so the button comes back in its plain look even under the
  // pointer.
  state_.hover = false;
  set_image_state(enabled ? IMAGE_STATE_NORMAL : IMAGE_STATE_DISABLED);
}

void brel_image_button::start_flash() {
  animation().restart(panel_flash_steps, panel_flash_step_ms);
  // The steps are set up before the window joins the animation, so the first callback finds an
  // active flash.
  start_animation(this);
  if (animation().changed()) refresh();
}

bool brel_image_button::animation_callback(int elapsed_ms) {
  animation().advance(elapsed_ms);
  if (animation().changed()) refresh();
  return animation().active();
}

void brel_image_button::render(brel_bitmap &bitmap) {
  render_image_button(bitmap, pictures_, state_.image_state, state_.hover, animation());
}

bool brel_image_button::Show(bool show) {
  state_.hover = false;
  return brel_embedded_window::Show(show);
}

void brel_image_button::mouse_event(button_mouse_event event) {
  const button_mouse_outcome outcome = handle_button_mouse(state_, event);
  if (outcome.refresh) refresh();
  if (outcome.clicked) {
    host_.play_click();
    // Runs last, after the state change and the sound, so an override can set the image state
    // itself without having it overwritten here.
    clicked();
  }
}

void brel_image_button::OnMouse(wxMouseEvent &event) {
  // Motion, wheel and other events keep this value and are still passed on. For presses, wx
  // reports the second of two quick ones as a double click in place of a down event, so both are
  // accepted; otherwise fast clicking would lose presses.
  button_mouse_event kind = button_mouse_event::other;
  if (event.Entering())
    kind = button_mouse_event::enter;
  else if (event.Leaving())
    kind = button_mouse_event::leave;
  else if (event.LeftDown() || event.LeftDClick())
    kind = button_mouse_event::left_down;
  else if (event.LeftUp())
    kind = button_mouse_event::left_up;
  else if (event.MiddleDown() || event.MiddleDClick())
    kind = button_mouse_event::middle_down;
  else if (event.RightDown() || event.RightDClick())
    kind = button_mouse_event::right_down;
  mouse_event(kind);
}

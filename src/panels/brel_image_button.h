// The base of every program-drawn button: five pre-drawn looks, the one that
// fits the button's state shown, hover, press, toggle and a flashing frame.
#pragma once

#include "panels/brel_button_host.h"
#include "panels/button_pictures.h"
#include "panels/image_button_logic.h"
#include "text/brel_embedded_window.h"

class brel_image_button : public brel_embedded_window {
 public:
  brel_image_button(wxWindow *parent, wxWindowID id, brel_button_host &host);

  void set_normal_image(const brel_bitmap &image);
  void set_normal_hover_image(const brel_bitmap &image);
  void set_pressed_image(const brel_bitmap &image);
  void set_pressed_hover_image(const brel_bitmap &image);
  void set_disabled_image(const brel_bitmap &image);
  // Takes all five looks at once (a rebuild).
  void set_images(brel_button_pictures &&pictures);

  void set_image_state(int state);
  int image_state() const { return state_.image_state; }
  bool hover() const { return state_.hover; }
  void enable(bool enabled);
  void set_toggle_mode(bool toggle) { state_.toggle_mode = toggle; }
  bool toggle_mode() const { return state_.toggle_mode; }
  // Blinks the frame white and black, eight times in 3.2 seconds.
  void start_flash();
  const brel_button_pictures &pictures() const { return pictures_; }

  void render(brel_bitmap &bitmap) override;
  bool animation_callback(int elapsed_ms) override;
  // Showing or hiding forgets the hover.
  bool Show(bool show = true) override;
  // What a mouse event does, as if the toolkit had delivered it.
  void mouse_event(button_mouse_event event);

 protected:
  // A press that clicked the button (after its state changed).
  virtual void clicked() {}
  brel_button_host &host() { return host_; }

 private:
  void OnMouse(wxMouseEvent &event);

  brel_button_host &host_;
  brel_button_pictures pictures_;
  image_button_state state_;

  wxDECLARE_EVENT_TABLE();
};

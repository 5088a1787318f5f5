// The base of a group of child windows laid out as one rectangle without being
// a window itself (channel window, popup manager, button panels).
#pragma once

class wxWindow;

class brel_transparent_window {
 public:
  explicit brel_transparent_window(wxWindow *parent) : parent_(parent) {}
  virtual ~brel_transparent_window() = default;
  brel_transparent_window(const brel_transparent_window &) = delete;
  brel_transparent_window &operator=(const brel_transparent_window &) = delete;

  virtual void set_visible(bool visible) = 0;
  virtual void relayout() = 0;
  virtual void theme_changed() = 0;

  // Stores the rectangle, then lays the children out in it.
  void set_geometry(int x, int y, int width, int height);
  // Stores the flag, then shows or hides the children.
  void show(bool visible);

  wxWindow *parent() const { return parent_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool visible() const { return visible_; }

 private:
  wxWindow *parent_;
  int x_ = 0, y_ = 0, width_ = 10, height_ = 10;
  bool visible_ = true;
};

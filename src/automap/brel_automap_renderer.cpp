/*
 * Paints the map view and turns mouse events over it into hover state and walk commands. OnMouse
 * updates the compass and hover fields and asks for a refresh; render() hands those fields, the
 * model and the stored map picture to render_automap_view. While the host is not connected, mouse
 * events change nothing here.
 */
#include "automap/brel_automap_renderer.h"

#include "automap/automap_compass.h"
#include "automap/automap_picture.h"
#include "config/program_fonts.h"

wxBEGIN_EVENT_TABLE(brel_automap_renderer, brel_embedded_window)
  EVT_MOUSE_EVENTS(brel_automap_renderer::OnMouse)
  EVT_SET_FOCUS(brel_automap_renderer::OnSetFocus)
wxEND_EVENT_TABLE()

brel_automap_renderer::brel_automap_renderer(wxWindow *parent, const wxString &name, brel_automap_model &model,
                                             brel_automap_host &host)
    : brel_embedded_window(parent, wxID_ANY, wxPoint(1, 22), wxSize(model.view_size(), model.view_size()), 0, name),
      model_(model),
      host_(host) {}

void brel_automap_renderer::render(brel_bitmap &bitmap) {
  const bool connected = host_.automap_connected();
  // The picture is rebuilt once per map, size change or connection change, never per frame.
  if (model_.picture_stale() || connected != picture_connected_) {
    render_map_picture(model_.grid(), model_.cell_size(), connected, picture_);
    // Remembering the state drawn here and telling the model about it keep the next call from
    // rebuilding the same picture.
    picture_connected_ = connected;
    model_.picture_rebuilt();
  }
  automap_view_options options;
  options.connected = connected;
  options.compass_shown = compass_shown_;
  options.hovered = hovered_;
  options.label_font = get_main_font();
  render_automap_view(bitmap, model_, picture_, options);
}

void brel_automap_renderer::OnMouse(wxMouseEvent &event) {
  event.Skip();
  if (!host_.automap_connected()) return;
  bool repaint = false;
  if (event.Entering() || event.Leaving()) {
    compass_shown_ = event.Entering();
    hovered_ = AUTOMAP_DIR_NONE;
    repaint = true;
  }
  const int direction = automap_direction_at(event.GetX(), event.GetY(), model_.view_size(), model_.cell_size());
  if (event.LeftDown()) {
    // A direction without a command makes the click do nothing.
    if (const char *command = automap_direction_command(direction)) host_.automap_walk(command);
  }
  // A leave event can still carry coordinates over a compass direction, so leaving forces none;
  // otherwise the highlight could outlast the pointer.
  const int now_hovered = event.Leaving() ? AUTOMAP_DIR_NONE : direction;
  if (now_hovered != hovered_) {
    hovered_ = now_hovered;
    repaint = true;
  }
  if (repaint) refresh();
}

void brel_automap_renderer::OnSetFocus(wxFocusEvent &event) {
  event.Skip();
  host_.automap_return_focus(this);
}

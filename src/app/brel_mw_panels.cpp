// Where each panel joins the main window: created once, in the fixed order of
// construction, and attached to the records its model reads. A panel's block:
//
//   auto *status = new brel_status_display(this, "main status display");
//   panels_.status_display = status;
//   session_->attach(brel_record_kind::hp, [status](const brel_record &r) {
//     status->model().read_hp(r.payload);
//     status->refresh();
//   });
//
// layout_panels then places it (brel_mw_layout.cpp); its preferred size, when
// the layout needs one, goes into preferred_sizes there.
#include "app/brel_mw.h"
#include "app/brel_mw_automap.h"
#include "automap/brel_automap_display.h"
#include "app/brel_mw_buttons.h"
#include "app/brel_mw_panels.h"
#include "session/brel_game_session.h"
#include "text/brel_ansi_display.h"
#include "text/brel_textctrl.h"

void brel_mw::create_panels() {
  // direction buttons, hint buttons, function-key buttons, popup manager,
  // channel window, group display, status display, status bar, automap.

  // The colour flash runs in the text control of the display receiving game text.
  session_->attach(brel_record_kind::colorflash, [this](const brel_record &r) {
    if (brel_ansi_display *display = current_output_display()) display->text_control()->parse_colorflash(r.payload);
  });
  automap_ = std::make_unique<brel_mw_automap>(*this);
  panels_.automap = automap_->display();
  buttons_ = std::make_unique<brel_mw_buttons>(*this, *session_);
  buttons_->label_buttons();
}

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
#include "app/brel_mw_channels.h"
#include "app/brel_mw_link.h"
#include "panels/brel_channel_window.h"
#include "panels/brel_group_display.h"
#include "app/brel_mw_panels.h"
#include "panels/brel_status_bar.h"
#include "panels/brel_status_display.h"
#include "session/brel_game_session.h"
#include "text/brel_ansi_display.h"
#include "text/brel_textctrl.h"
#include "text/brel_main_window.h"

void brel_mw::create_panels() {
  // direction buttons, hint buttons, function-key buttons, popup manager,
  // channel window, group display, status display, status bar, automap.
  create_status_panels();

  // The colour flash runs in the text control of the display receiving game text.
  session_->attach(brel_record_kind::colorflash, [this](const brel_record &r) {
    if (brel_ansi_display *display = current_output_display()) display->text_control()->parse_colorflash(r.payload);
  });
  // The server shows, hides and flashes panels through the same setters as the menus.
  session_->attach(brel_record_kind::config, [this](const brel_record &r) { config_cmd_process(r.payload); });
  automap_ = std::make_unique<brel_mw_automap>(*this);
  panels_.automap = automap_->display();
  buttons_ = std::make_unique<brel_mw_buttons>(*this, *session_);
  buttons_->label_buttons();
  channels_ = std::make_unique<brel_mw_channels>(*this, *session_, *buttons_, link_.get());
  panels_.group_display = &channels_->group_display();
}

void brel_mw::create_status_panels() {
  using K = brel_record_kind;
  auto *status = new brel_status_display(this, "main status display");
  panels_.status_display = status;
  session_->attach(K::hp, [status](const brel_record &r) { status->on_hp(r.payload); });
  session_->attach(K::xpp, [status](const brel_record &r) { status->on_xpp(r.payload); });
  session_->attach(K::enemyhp, [status](const brel_record &r) { status->on_enemyhp(r.payload); });
  session_->attach(K::ncombat, [status](const brel_record &) { status->on_ncombat(); });

  auto *bar = new brel_status_bar(this, "main status bar");
  panels_.status_bar = bar;
  brel_main_window *scrollback = main_display_;
  bar->set_scroll_lock({[scrollback] { return !scrollback->is_following(); }, [scrollback] { scrollback->follow(); }});
  scrollback->set_lock_state_handler([bar] { bar->refresh(); });
  session_->attach(K::skystate, [bar](const brel_record &r) { bar->update_sky_display(r.payload); });
  session_->attach(K::icons, [bar](const brel_record &r) { bar->set_icons(r.payload); });
  session_->attach(K::pong, [bar](const brel_record &r) { bar->add_ping_sample(r.number); });
  session_->attach(K::login, [status, bar](const brel_record &) {
    status->apply_settings();
    bar->apply_settings();
  });
}

void brel_mw::reset_status_panels() {
  if (panels_.status_display) panels_.status_display->reset();
  if (panels_.status_bar) panels_.status_bar->reset();
}

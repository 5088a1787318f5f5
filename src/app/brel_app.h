// The application object: boots the client in its fixed order.
#pragma once

#include <wx/app.h>

class brel_app : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;
};

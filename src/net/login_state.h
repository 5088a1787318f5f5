// The login state of the game connection; "logged in" always means LOGIN_LOGGED_IN.
#pragma once

enum brel_login_state : int {
  LOGIN_NONE = 0,
  LOGIN_CREATING = 1,
  LOGIN_LOGGED_IN = 2,
  LOGIN_LOGGED_OFF = 3,
};

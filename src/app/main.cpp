#include "app/brel_app.h"

wxIMPLEMENT_APP(brel_app);

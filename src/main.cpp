#include "shell/ui/vesk_app.h"

wxIMPLEMENT_APP(CVeskWxApp);

#include "shell/ui/main_frame.h"

CMainFrame::CMainFrame() : wxFrame(nullptr, wxID_ANY, "Vesk", wxDefaultPosition, wxSize(1000, 700)) {}

#pragma once
// The main() of a GUI test program: a plain wx application on the test's display, so that
// windows and dialogs can be made, shown and closed.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

inline int RunGuiTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}

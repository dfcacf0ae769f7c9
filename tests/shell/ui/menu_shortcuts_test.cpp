// Every shortcut of the menus, pressed through the display server on the real main window with
// the keyboard in the ringing chamber, in the rows pane or in the methods list of the shipped
// collection with a method chosen (a list with rows has its own Ctrl+N and Ctrl+P), runs its
// command once: the keys the key dispatch serves itself (Ctrl+L, Ctrl+R, Ctrl+U, the F-keys), and the
// others (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+P), which it passes on to the menus.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <wx/listbox.h>

#include "../../gui_event_loop.h"
#include "../../platform/test_temp_dir.h"
#include "../../source_data_install.h"
#include "../../ringing/silent_sound.h"
#include "methods/meth_comp.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "resources/menu_table.h"
#include "ringing/bells_view.h"
#include "ringing/ringing_sound.h"
#include "ringing/ui/bells_view_wnd.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/blue_line_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/methods_pane.h"

namespace {

// A document that lets every command run and notes, instead of running them, the commands that
// reach it: whatever the state, each shortcut has its command to show.
class CommandRecordingDoc : public CVesk3Doc {
 public:
  CommandState GetCommandState(int) override { return {true, true, false}; }
  bool OnCommand(int id) override {
    commands.push_back(id);
    return true;
  }
  std::vector<int> commands;
};

// "Ctrl+N" as xdotool names the key: "ctrl+n".
std::string XdotoolKey(const std::string& keys) {
  std::string out;
  const auto plus = keys.rfind('+');
  const std::string key = plus == std::string::npos ? keys : keys.substr(plus + 1);
  if (plus != std::string::npos) out = "ctrl+";
  if (key.size() == 1) {
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
  } else {
    out += key;
  }
  return out;
}

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

}  // namespace

TEST(MenuShortcuts, EachRunsItsCommandOnceFromTheChamberTheRowsAndTheMethodList) {
  if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
  SourceDataInstall install;
  TempDir user;
  GetProfile().SetPath(user.File("vesk.ini"));
  RecordingPrompts prompts;
  SilentSound sound;
  {
    CommandRecordingDoc doc;
    doc.m_bFirstNewDocument = false;
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OnOpenDocument("Methods/demo.mcf"));

    auto* frame = new CMainFrame();
    frame->SetTitle("Vesk shortcut test");
    frame->SetDocument(&doc);
    CBellsView view;
    auto* chamber = new CBellsViewWnd(frame->PaneParent(FramePane::Bells), view);
    frame->SetBellsViewWindow(chamber);
    doc.AddView(&view);
    view.OnInitialUpdate();
    frame->CreateViewPanes(doc);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Raise();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); })) << "no keyboard for the window";
    wxListBox* methods = frame->GetMethodsPane()->Methods();
    ASSERT_GT(methods->GetCount(), 0u);
    methods->SetSelection(0);

    struct Place {
      const char* name;
      wxWindow* window;
    };
    const Place places[] = {{"chamber", chamber},
                            {"rows pane", frame->GetRowsPane()},
                            {"methods list", methods}};
    int shortcuts = 0;
    for (const MenuDef& menu : GetMainMenus()) {
      for (const MenuItemDef& item : menu.items) {
        if (!*item.keys) continue;
        ++shortcuts;
        for (const Place& place : places) {
          SCOPED_TRACE(testing::Message() << item.keys << " in the " << place.name);
          place.window->SetFocus();
          ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == place.window; }));
          doc.commands.clear();
          const std::string command =
              "xdotool key --clearmodifiers " + XdotoolKey(item.keys) + " >/dev/null 2>&1";
          std::thread sender([&] { [[maybe_unused]] const int rc = std::system(command.c_str()); });
          PumpUntil([&] { return !doc.commands.empty(); });
          sender.join();
          Pump();  // a second run would have come by now
          EXPECT_EQ(doc.commands, std::vector<int>{item.id});
        }
      }
    }
    EXPECT_EQ(shortcuts, 19);
    frame->SetDocument(nullptr);
    frame->Destroy();
    PumpUntilNoWindows();
    doc.RemoveView(&view);
  }
  GetProfile().SetPath("");
}

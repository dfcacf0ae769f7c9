#pragma once
// The help pages and which one each help topic opens. A topic is the number the program asks
// for (the main topic, What's New, a menu's commands or a dialog's own id); its page lives in
// the install folder's "help" folder. Opening follows one order: the topic in the help
// viewer, else the main topic there, else the main page in the desktop's browser, else the
// message "Failed to launch help.".

#include <string>

inline constexpr int kHelpBaseResource = 0x20000;  // dialogs and windows: this plus their id
inline constexpr int kHelpBaseCommand = 0x10000;   // commands: this plus the command id
inline constexpr const char* kHelpMainPage = "main_index.html";
inline constexpr const char* kHelpBook = "vesk.hhp";
inline constexpr const char* kHelpFailed = "Failed to launch help.";

// The page of a topic ("" when the topic has none).
std::string HelpPageForTopic(int topic);

// The topic F1 opens in a dialog: the dialog's own (its template number, when its window has
// one), else that of what the main window has on show, else the main topic.
int DialogHelpTopic(int dialogId, int frameHelpId);

// What opening help needs of the window system.
class IHelpViewer {
 public:
  virtual ~IHelpViewer() = default;
  virtual bool DisplayPage(const std::string& page) = 0;  // in the help viewer
  virtual bool OpenInBrowser(const std::string& page) = 0;
  virtual void ShowFailure(const std::string& text) = 0;
};

// Opens the topic by the fallback order above; false when even the browser failed.
bool ShowHelpTopic(int topic, IHelpViewer& viewer);

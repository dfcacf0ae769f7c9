/*
 * Maps help topic numbers to page file names and opens them through a chain of fallbacks.
 * HelpPageForTopic looks for an exact topic in kPages first. Failing that, it treats the topic as
 * a command topic by subtracting kHelpBaseCommand and searches the command ranges of kMenuPages.
 * DialogHelpTopic builds the topic that F1 asks for, and ShowHelpTopic drives an IHelpViewer
 * through the viewer, main page, browser and failure message in turn.
 */
#include "shell/help_topics.h"

#include "external/ext_switches_dialog.h"
#include "external/sensor_delays_dialog.h"
#include "resources/command_ids.h"
#include "shell/select_dialog.h"
#include "shell/vesk3_app.h"

namespace {

// One topic number with its page; compared for equality only.
struct TopicPage {
  int topic;
  const char* page;
};

// Menu commands open the page of their menu; dialogs their own page.
constexpr TopicPage kPages[] = {
    {kHelpMainTopic, kHelpMainPage},
    {kHelpWhatsNewTopic, "whats_new.html"},
    {kHelpBaseCommand + ID_HELP_FINDER, kHelpMainPage},
    {kHelpBaseResource + 102, "file_menu.html"},   // the collection's file dialogs
    {28678, "options_menu.html"},                   // the option file dialogs
    {kHelpBaseResource + 103, "view_menu.html"},   // the progress bar
    {kHelpBaseResource + 166, "help_menu.html"},   // tip of the day
    {kHelpBaseResource + kSelectDialogTemplate, "select_dialog.html"},
    {kHelpBaseResource + 167, "striking.html"},    // the striking review
    {kHelpBaseResource + kExtSwitchesTemplate, "connecting_sensors.html"},
    {kHelpBaseResource + kSensorDelaysTemplate, "connecting_sensors.html"},
    {kHelpBaseResource + 153, "edit_menu.html"},   // adding a method composition
    {kHelpBaseResource + 174, "edit_menu.html"},   // adding a call-change composition
};

struct CommandRange {
  int first, last;
  const char* page;
};

// Each range is inclusive at both ends, and a command whose id falls numerically inside it gets
// that page. Ranges with equal ends hold a single command.
constexpr CommandRange kMenuPages[] = {
    {ID_FILE_NEW, ID_FILE_MRU_FILE4, "file_menu.html"},
    {ID_FILE_SAVE_ROWS_AS, ID_FILE_SAVE_ROWS_AS, "file_menu.html"},
    {ID_EDIT_ADD_METHOD, ID_EDIT_DELETE_METHOD, "edit_menu.html"},
    {ID_EDIT_ADD_METHOD_COMPOSITION, ID_EDIT_EDIT_COMPOSITION, "edit_menu.html"},
    {ID_EDIT_DELETE_COMPOSITION, ID_EDIT_DELETE_COMPOSITION, "edit_menu.html"},
    {ID_EDIT_ADD_CALL_CHANGE_COMPOSITION, ID_EDIT_DUPLICATE_COMPOSITION, "edit_menu.html"},
    {ID_OPTIONS_OPEN, ID_OPTIONS_SAVE_AS, "options_menu.html"},
    {ID_OPTIONS_RINGING, ID_OPTIONS_EXTERNAL_BELLS, "options_menu.html"},
    {ID_OPTIONS_EXTERNAL_SWITCHES, ID_OPTIONS_EXTERNAL_SWITCHES, "options_menu.html"},
    {ID_VIEW_PROGRESS_BAR, ID_VIEW_PROGRESS_BAR, "view_menu.html"},
    {ID_VIEW_TOWER_BAR, ID_VIEW_USER_BELL_MOVEMENT, "view_menu.html"},
    {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, "view_menu.html"},
    {ID_RINGING_RESET_CONNECTIONS, ID_RINGING_RESET_CONNECTIONS, "ringing_menu.html"},
    {ID_RINGING_START, ID_RINGING_KEY_STARTS_BELL_MOVEMENT, "ringing_menu.html"},
};

}  // namespace

// Exact topics are searched before ranges, so an entry in kPages wins over a range that would also
// match. The first matching range wins. When nothing matches the result is empty, and
// ShowHelpTopic then goes straight to the main page.
std::string HelpPageForTopic(int topic) {
  for (const TopicPage& t : kPages)
    if (t.topic == topic) return t.page;
  const int command = topic - kHelpBaseCommand;
  for (const CommandRange& r : kMenuPages)
    if (command >= r.first && command <= r.last) return r.page;
  return {};
}

// Zero or negative ids count as absent. For example, dialog 0 with frame help id 5 gives
// kHelpBaseResource + 5, and both 0 gives the main topic.
int DialogHelpTopic(int dialogId, int frameHelpId) {
  if (dialogId > 0) return kHelpBaseResource + dialogId;
  if (frameHelpId > 0) return kHelpBaseResource + frameHelpId;
  return kHelpMainTopic;
}

// Each step runs only after the one before has failed. The failure message appears only when even
// the browser could not open the main page, and only then is the result false.
bool ShowHelpTopic(int topic, IHelpViewer& viewer) {
  const std::string page = HelpPageForTopic(topic);
  if (!page.empty() && viewer.DisplayPage(page)) return true;
  if (viewer.DisplayPage(kHelpMainPage)) return true;
  if (viewer.OpenInBrowser(kHelpMainPage)) return true;
  viewer.ShowFailure(kHelpFailed);
  return false;
}

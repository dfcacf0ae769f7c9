#include "resources/status_prompts.h"

#include <cstring>

#include "resources/command_ids.h"

namespace {

struct CommandPrompt {
  int id;
  const char* text;
};

constexpr CommandPrompt kPrompts[] = {
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_EDIT_ADD_METHOD, "Add new method to file\nAdd method"},
    {ID_EDIT_EDIT_METHOD, "Edit existing method in file\nEdit method"},
    {ID_EDIT_DELETE_METHOD, "Delete method from file\nDelete method"},
    {ID_EDIT_ADD_METHOD_COMPOSITION, "Add new composition to file\nAdd composition"},
    {ID_EDIT_ADD_CALL_CHANGE_COMPOSITION,
     "Add new call change composition to file\nAdd CC composition"},
    {ID_EDIT_EDIT_COMPOSITION, "Edit existing composition in file\nEdit composition"},
    {ID_EDIT_DUPLICATE_COMPOSITION,
     "Make a duplicate of a composition in the file\nDuplicate composition"},
    {ID_EDIT_DELETE_COMPOSITION, "Delete composition from file\nDelete composition"},
    {ID_RINGING_START, "Look to...treble's going...she's gone\nStart/stop ringing"},
    {ID_RINGING_AUTO_START, "Start with ringer\nAuto Start"},
    {ID_RINGING_GO, "Go next time\nGo next time"},
    {ID_RINGING_ROUNDS, "Rounds!\nRounds"},
    {ID_RINGING_BACK_TO_START, "Go back to start of touch\nBack to start"},
    {ID_RINGING_STAND, "Stand!\nStand"},
    {ID_CALLS_BOB, "Bob\nBob"},
    {ID_CALLS_SINGLE, "Single\nSingle"},
    {ID_CALLS_CALL_X, "Call X\nCall X"},
    {ID_CALLS_CALL_Y, "Call Y\nCall Y"},
    {ID_CALLS_PLAIN_LEAD, "Plain lead\nPlain lead"},
    {ID_SPEAK_BELL_PLACES, "Count Places on/off\nCount Places on/off"},
    {ID_RINGING_STOP_AT_ROUNDS, "Stop at rounds on/off\nStop at rounds"},
    {ID_RINGING_STAND_AT_ROUNDS, "Stand at rounds on/off\nStand at rounds"},
    {ID_RINGING_PAUSE, "Pause/unpause ringing\nPause/Unpause"},
    {ID_RINGING_SILENCE, "Silence bells and prompts\nSilence"},
    {ID_RINGING_RESET_CONNECTIONS, "Reset external bell/switch connections\nReset connections"},
    {ID_RINGING_SHOW_BLUE_LINE, "Show blue line for composition\nShow blue line"},
    {ID_RINGING_RESET_STRIKING_RECORDS, "Clear Striking Records\nClear Striking Records"},
    {ID_RINGING_KEY_STARTS_BELL_MOVEMENT, "User Starts Movement\nUser Starts Bell Movement"},
};

}  // namespace

const char* GetCommandPrompt(int id) {
  // Every recent file shares the first one's prompt.
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4) id = ID_FILE_MRU_FILE1;
  for (const CommandPrompt& p : kPrompts)
    if (p.id == id) return p.text;
  return nullptr;
}

std::string GetStatusText(int id) {
  const char* text = GetCommandPrompt(id);
  if (!text) return {};
  const char* lf = std::strchr(text, '\n');
  return lf ? std::string(text, lf) : std::string(text);
}

std::string GetToolTipText(int id) {
  const char* text = GetCommandPrompt(id);
  const char* lf = text ? std::strchr(text, '\n') : nullptr;
  return lf ? std::string(lf + 1) : std::string();
}

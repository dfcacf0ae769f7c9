#pragma once
// Hands the key events of the main window and of its panes to the key dispatch, each handled
// with the time of its key event in force (see key_event_time.h). The events are bound on the
// windows themselves, not caught on their way to any window, so dialogs keep their keys.
//
// What reaches the dispatch: characters (one Windows-1252 byte; special keys such as the
// arrows or F-keys, whose codes are 300 and above, never pass for a letter), key-downs and
// key-ups of keys below 256, and F2 to F12 and Ctrl+F7 as the window's accelerators. A key-down
// of a key already down is its auto-repeat: the window system does not say so itself, so the
// binding keeps the keys that are down.

#include <functional>
#include <set>
#include <vector>

#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

class CKeyDispatch;

class WxKeyBinding {
 public:
  // What a window hands on.
  enum : unsigned { kChars = 1, kKeyDowns = 2, kKeyUps = 4, kAllKeys = 7 };

  explicit WxKeyBinding(CKeyDispatch& keys) : m_keys(keys) {}
  // Lets go of every window still attached: a window that outlives the binding (the main
  // window's panes, whose focus changes while the window itself is taken down) calls nothing.
  ~WxKeyBinding();
  WxKeyBinding(const WxKeyBinding&) = delete;
  WxKeyBinding& operator=(const WxKeyBinding&) = delete;

  void Attach(wxWindow* window, unsigned hands = kAllKeys);
  void Detach(wxWindow* window);

  // The menus' shortcuts: the command a key event is the shortcut of (0 for none), and running
  // it as the menus would.
  struct MenuShortcuts {
    std::function<int(const wxKeyEvent&)> commandOf;
    std::function<void(int)> run;
  };
  // A control with keys of its own takes some shortcuts of the menus before the menus see
  // them (a list moves its selection on Ctrl+N and Ctrl+P). On such a control, which sits in a
  // window attached for its characters, the character of a shortcut goes to the dispatch
  // and, when the dispatch leaves it, to the menus, never to the control; other keys go their
  // usual way.
  void KeepShortcutsFrom(wxWindow* control, MenuShortcuts menus);

 private:
  void Unbind(wxWindow* window);
  void OnChar(wxKeyEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnShortcutChar(wxKeyEvent& event);

  CKeyDispatch& m_keys;
  MenuShortcuts m_menus;
  std::set<unsigned> m_down;  // raw codes of the keys down now
  std::vector<wxWeakRef<wxWindow>> m_attached;
};

// The byte of a character event, or -1 when it is no character of the program's code page.
int CharOfKeyEvent(const wxKeyEvent& event);

#pragma once
// The keyboard of the main window: every character, key-down and key-up that the panes hand on
// becomes a person's blow, a spoken prompt or one of the key actions of the key map kept by the
// options (Bob, Start/Go/Bob, Faster, Higher Pitch, ...), and so calls the document, the views
// or the frame's own commands. The ringing commands go through the document's command dispatch,
// so a key does exactly what the menu item does and nothing while the item is greyed.
//
// Headless: the window side turns toolkit key events into these calls (with the key event's
// time in force, so that a blow sounds a fixed latency after the key was pressed). UI thread
// only.
//
// Two ways of ringing a keyboard bell. Normally each character rings one blow (auto-repeat
// included). In the key up/down mode the key going down rings the backstroke and the key coming
// up the handstroke; the held flags stop the auto-repeat of a held key from ringing again.

#include <array>

class CVesk3Doc;

// What the key actions ask of the windows around the frame. Until a window exists a null one
// stands in, which does nothing.
class IKeyWindows {
 public:
  virtual ~IKeyWindows() = default;
  virtual void OnViewBlueLine() = 0;        // the frame's Blue Line switch
  virtual void OnReviewStriking() = 0;      // the frame's striking review (nothing while ringing)
  virtual void ChooseLeadManualBell() = 0;  // the bells view asks for a bell number
  virtual void FocusMethodList() = 0;       // the methods pane
  virtual void DropDownCompositions() = 0;  // the methods pane
};

// The key action codes of COptions::KeyToAction.
enum KeyAction : int {
  KEY_BOB = 0,
  KEY_SINGLE = 1,
  KEY_CALL_X = 2,
  KEY_CALL_Y = 3,
  KEY_PLAIN = 4,
  KEY_BELL_1 = 5,  // keyboard bells 1 to 4: 5 to 8
  KEY_BELL_4 = 8,
  KEY_START_GO_BOB = 9,
  KEY_STOP_AT_ROUNDS = 10,
  KEY_METHOD_1 = 11,  // methods 1 to 8: 11 to 18
  KEY_METHOD_8 = 18,
  KEY_BLUE_LINE = 19,
  KEY_FASTER = 20,
  KEY_SLOWER = 21,
  KEY_PAUSE = 22,
  KEY_SILENCE = 23,
  KEY_HIGHER_PITCH = 24,
  KEY_LOWER_PITCH = 25,
  KEY_STRIKING_REVIEW = 26,
  KEY_CTRL_B = 27,
  KEY_CTRL_F = 28,
  KEY_CTRL_L = 29,
  KEY_ENTER = 30,
  KEY_CTRL_R = 31,
  KEY_CTRL_T = 32,
  KEY_CTRL_U = 33,
  KEY_OTHER = 34,
};

inline constexpr int kKeyboardBells = 4;
inline constexpr int kEscapeChar = 27;

class CKeyDispatch {
 public:
  CKeyDispatch();

  // The frame's active document (nullptr: keys do nothing) and the windows around it.
  void SetDocument(CVesk3Doc* doc) { m_pDoc = doc; }
  CVesk3Doc* GetDocument() const { return m_pDoc; }
  void SetWindows(IKeyWindows* windows);

  // A character (one byte, 0..255; the window side never passes a special key here). False
  // when it is none of the keys served here (Ctrl+N, say), so that the window lets it go on
  // to the menus' shortcuts.
  bool OnKeyChar(int ch);
  // A key going down or up: the key code is the key's upper-case letter or digit, or its
  // character for other keys below 256. autoRepeat: the key was already down.
  void OnKeyDown(int keyCode, bool autoRepeat);
  void OnKeyUp(int keyCode);
  // The main window's accelerators, F2 to F12 and Ctrl+F7: runs the command and returns true,
  // or returns false for any other key.
  bool OnAccelerator(int functionKey, bool ctrl);

  // Marks all four keyboard bells held down (true) or up (false).
  void ResetKeyStates(bool held);
  bool IsKeyHeld(int k) const { return m_bKeyHeld[k]; }

 private:
  // The lower-casing rule of all three: F and J always, every letter while ringing.
  char LowerCased(int key) const;
  void ActOnUpperCase(char c);
  bool ActOnKey(int code, int ch);
  void StartGoBob();
  void ChangePealTime(int minutes);
  void ChangeTenorNote(int step);
  // The bell of keyboard bell k, counted from the lead manual bell.
  int KeyboardBell(int k) const;
  // The keyboard bell (0..3) of a key code in the key up/down mode, else -1.
  int KeyboardBellOfKey(int keyCode) const;
  // Not ringing, no Auto Start, and "bell keys with Start": a keyboard bell starts the ringing.
  bool BellKeysStart() const;
  bool Ringing() const;

  CVesk3Doc* m_pDoc = nullptr;
  IKeyWindows* m_pWindows;
  std::array<bool, kKeyboardBells> m_bKeyHeld{};
};

// Command id of an accelerator of the main window: F2 to F12 by number (2..12), Ctrl+F7 for
// Call Y; 0 for any other.
int AcceleratorCommand(int functionKey, bool ctrl);

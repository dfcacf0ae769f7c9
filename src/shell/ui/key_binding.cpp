#include "shell/ui/key_binding.h"

#include "platform/event_time.h"
#include "platform/ui/wx_user_prompts.h"
#include "shell/key_dispatch.h"
#include "shell/key_event_time.h"

namespace {

uint32_t StampOf(const wxKeyEvent& event) {
  return KeyEventStampMs(static_cast<uint32_t>(event.GetTimestamp()));
}

}  // namespace

int CharOfKeyEvent(const wxKeyEvent& event) {
  const wxChar uni = event.GetUnicodeKey();
  if (uni == WXK_NONE) {
    // No character: a special key (arrows, F-keys, the numeric pad's own codes are 300 and
    // above), which must never alias the letter in its low byte.
    const int code = event.GetKeyCode();
    return code > 0 && code < 128 ? code : -1;
  }
  if (uni < 128) return static_cast<int>(uni);
  const std::string bytes = ToCp1252(wxString(wxUniChar(uni)));
  if (bytes.size() != 1 || bytes[0] == '?') return -1;
  return static_cast<unsigned char>(bytes[0]);
}

void WxKeyBinding::Attach(wxWindow* window, unsigned hands) {
  if (hands & kChars) window->Bind(wxEVT_CHAR, &WxKeyBinding::OnChar, this);
  if (hands & kKeyDowns) window->Bind(wxEVT_KEY_DOWN, &WxKeyBinding::OnKeyDown, this);
  if (hands & kKeyUps) window->Bind(wxEVT_KEY_UP, &WxKeyBinding::OnKeyUp, this);
  window->Bind(wxEVT_KILL_FOCUS, &WxKeyBinding::OnKillFocus, this);
  m_attached.emplace_back(window);
}

WxKeyBinding::~WxKeyBinding() {
  for (const wxWeakRef<wxWindow>& window : m_attached)
    if (window) Unbind(window.get());
}

void WxKeyBinding::Detach(wxWindow* window) {
  Unbind(window);
  std::erase_if(m_attached, [window](const wxWeakRef<wxWindow>& w) { return !w || w.get() == window; });
}

void WxKeyBinding::Unbind(wxWindow* window) {
  window->Unbind(wxEVT_CHAR, &WxKeyBinding::OnChar, this);
  window->Unbind(wxEVT_KEY_DOWN, &WxKeyBinding::OnKeyDown, this);
  window->Unbind(wxEVT_KEY_UP, &WxKeyBinding::OnKeyUp, this);
  window->Unbind(wxEVT_KILL_FOCUS, &WxKeyBinding::OnKillFocus, this);
  window->Unbind(wxEVT_CHAR, &WxKeyBinding::OnShortcutChar, this);
}

void WxKeyBinding::OnChar(wxKeyEvent& event) {
  const uint32_t stamp = StampOf(event);
  // Alt and a letter belongs to the menus.
  const int ch = event.AltDown() ? -1 : CharOfKeyEvent(event);
  if (ch < 0) {
    event.Skip();
    return;
  }
  EventTimeScope pressed(stamp);
  // What the dispatch leaves (Ctrl+N, Ctrl+O, ...) goes on to the menus' shortcuts, which the
  // toolkit tries only after the window with the keyboard has passed the key on.
  if (!m_keys.OnKeyChar(ch)) event.Skip();
}

void WxKeyBinding::KeepShortcutsFrom(wxWindow* control, MenuShortcuts menus) {
  m_menus = std::move(menus);
  control->Bind(wxEVT_CHAR, &WxKeyBinding::OnShortcutChar, this);
  m_attached.emplace_back(control);
}

void WxKeyBinding::OnShortcutChar(wxKeyEvent& event) {
  const int command = m_menus.commandOf ? m_menus.commandOf(event) : 0;
  const int ch = CharOfKeyEvent(event);
  if (command == 0 || ch < 0) {
    event.Skip();
    return;
  }
  EventTimeScope pressed(StampOf(event));
  if (!m_keys.OnKeyChar(ch) && m_menus.run) m_menus.run(command);
}

void WxKeyBinding::OnKeyDown(wxKeyEvent& event) {
  const uint32_t stamp = StampOf(event);
  const int code = event.GetKeyCode();
  // (wxKeyEvent::IsAutoRepeat is left unset by wxGTK: reading it is undefined.)
  const bool repeat = !m_down.insert(event.GetRawKeyCode()).second;
  EventTimeScope pressed(stamp);
  if (code >= WXK_F1 && code <= WXK_F24 && !event.ShiftDown() && !event.AltDown() &&
      m_keys.OnAccelerator(code - WXK_F1 + 1, event.ControlDown()))
    return;
  if (code > 0 && code < 256) m_keys.OnKeyDown(code, repeat);
  event.Skip();  // its character follows
}

void WxKeyBinding::OnKeyUp(wxKeyEvent& event) {
  const uint32_t stamp = StampOf(event);
  m_down.erase(event.GetRawKeyCode());
  const int code = event.GetKeyCode();
  if (code > 0 && code < 256) {
    EventTimeScope released(stamp);
    m_keys.OnKeyUp(code);
  }
  event.Skip();
}

void WxKeyBinding::OnKillFocus(wxFocusEvent& event) {
  // Keys released elsewhere never come up here: the next press is a new one.
  m_down.clear();
  event.Skip();
}

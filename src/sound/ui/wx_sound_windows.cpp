/*
 * Implements the sound window hooks on wx: the busy cursor, a single loading box held in
 * m_loadDialog and destroyed on close or with the object, a sleep, and the focus function given to
 * the constructor.
 */
#include "sound/ui/wx_sound_windows.h"

#include <wx/utils.h>

#include "sound/ui/sound_load_dialog.h"

CWxSoundWindows::~CWxSoundWindows() { CloseLoadDialog(); }

void CWxSoundWindows::BeginWaitCursor() { wxBeginBusyCursor(); }

void CWxSoundWindows::EndWaitCursor() {
  // Ends the busy cursor only while one is on, so an extra EndWaitCursor does nothing.
  if (wxIsBusy()) wxEndBusyCursor();
}

bool CWxSoundWindows::OpenLoadDialog() {
  if (m_loadDialog) return true;
  m_loadDialog = new CSoundLoadDialog(nullptr);
  m_loadDialog->Show();
  m_loadDialog->Update();  // painted now: the bells are built on this thread straight after
  return true;
}

void CWxSoundWindows::CloseLoadDialog() {
  if (!m_loadDialog) return;
  m_loadDialog->Destroy();
  m_loadDialog = nullptr;
}

void CWxSoundWindows::Pause(int ms) { wxMilliSleep(ms); }

void CWxSoundWindows::FocusBellsView() {
  if (m_focusBellsView) m_focusBellsView();
}

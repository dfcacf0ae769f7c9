#pragma once
// The sound front end's windows on wx: the busy cursor, the loading box and the focus back on
// the bells view (through a function the main window gives, as the bells view lives above
// the sound).

#include <functional>

#include "sound/sound_windows.h"

class CSoundLoadDialog;

class CWxSoundWindows : public ISoundWindows {
 public:
  explicit CWxSoundWindows(std::function<void()> focusBellsView = {})
      : m_focusBellsView(std::move(focusBellsView)) {}
  ~CWxSoundWindows() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  bool OpenLoadDialog() override;
  void CloseLoadDialog() override;
  void Pause(int ms) override;
  void FocusBellsView() override;

  CSoundLoadDialog* LoadDialog() const { return m_loadDialog; }

 private:
  std::function<void()> m_focusBellsView;
  CSoundLoadDialog* m_loadDialog = nullptr;
};

#pragma once
// What the sound front end asks of the windows while it builds the bells: the wait cursor,
// the "loading sound files" box, a pause that lets the box show, and the keyboard focus back
// on the bells view afterwards. The wx side installs the real one; until then nothing shows.

class ISoundWindows {
 public:
  virtual ~ISoundWindows() = default;
  virtual void BeginWaitCursor() {}
  virtual void EndWaitCursor() {}
  // Shows the modeless loading box; false when none was made.
  virtual bool OpenLoadDialog() { return false; }
  virtual void CloseLoadDialog() {}
  virtual void Pause(int /*ms*/) {}
  // Gives the keyboard focus to the bells view when it exists.
  virtual void FocusBellsView() {}
};

ISoundWindows& GetSoundWindows();
void SetSoundWindows(ISoundWindows* windows);  // nullptr restores the one that shows nothing

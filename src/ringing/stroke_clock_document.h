#pragma once
// What the bells view's stroke clock asks of the ringing document: the rows and strokes it
// rings, who rings which bell, the row step, what to show and call next, and the striking
// record's interval. The ringing document answers it; tests answer with rows of their own.

#include <cstdint>
#include <string>

class CRingingActions;
class CStrikingStats;

class IStrokeClockDocument {
 public:
  virtual ~IStrokeClockDocument() = default;

  virtual int GetBells() const = 0;
  virtual const std::string& GetRow() const = 0;      // the current row
  virtual const std::string& GetNextRow() const = 0;  // the next row when prepared, else empty
  virtual bool IsHandstrokeRow() const = 0;           // the current row is a handstroke row
  // Per bell: its next blow is a handstroke.
  virtual bool GetHandstrokeNext(int bell) const = 0;
  virtual void SetHandstrokeNext(int bell, bool handstroke) = 0;

  virtual bool IsPersonBell(int bell) = 0;
  virtual int GetFirstPersonBell() = 0;  // -1: none
  virtual void ClearPersonBells(bool notify) = 0;
  virtual void ResetStrokeFlags() = 0;

  virtual void PrepareNextRow() = 0;  // three blows before the end of a row
  virtual void NextRow() = 0;         // at the end of a row: the row step
  virtual int GetNextCaptionCode() = 0;
  virtual int GetCallDue(bool* now) = 0;
  virtual bool GetCallChangePair(int* a, int* b) = 0;
  virtual bool IsAtLeadEnd() = 0;     // the change engine is at a lead end
  virtual bool IsCallChanges() = 0;   // a call-change composition is rung
  virtual void EnableStart() = 0;
  virtual CRingingActions& GetActions() = 0;
  // The striking record measures blows against this interval (ms).
  virtual void SetStrikingInterval(int ms) = 0;
  // A sensor blow whose delay has run out.
  virtual void OnSensorBlow(int bell) = 0;
  // The automatic-start timer has fired: the ringing starts.
  virtual void OnAutoStartDue() = 0;
  // Sends a hint to every view of the document but the bells view.
  virtual void SendHint(long hint, uintptr_t pHint) = 0;

  // The striking record that blows are written to (nullptr: none is kept).
  virtual CStrikingStats* GetStrikingStats() { return nullptr; }
  // A blow heard while no rows are rung: the rows are rebuilt from such blows.
  virtual void AddFreeBlow(int /*bell*/, uint32_t /*t*/) {}
  // After each blow: a reset of the striking record that waited for every bell to come to
  // handstroke is tried again.
  virtual void RetryStrikingReset() {}
  // The last person's blow came from a sensor, not a key.
  virtual bool IsLastBlowExternal() { return false; }
};

#pragma once
// A ringing document with recorders for what the ringing commands ask of the frame, the bells
// view and the external connections, and a row step run as the stroke clock runs it.

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "resources/command_ids.h"

class RecordingDocFrame : public IDocFrame {
 public:
  RecordingDocFrame() { SetDocFrame(this); }
  ~RecordingDocFrame() override { SetDocFrame(nullptr); }
  void UpdateProgressTime() override {}
  void UpdateProgressChanges() override {}
  void SuspendPlaceNotation() override {}
  void RestorePlaceNotation() override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void FocusBellsView() override { ++focused; }
  void ResetKeyStates(bool held) override { keyResets.push_back(held); }
  void ShowBlueLineFrame(int methodID) override { blueLines.push_back(methodID); }
  int focused = 0;
  std::vector<bool> keyResets;
  std::vector<int> blueLines;
};

class FakeDocBellsView : public IDocBellsView {
 public:
  FakeDocBellsView() { SetDocBellsView(this); }
  ~FakeDocBellsView() override { SetDocBellsView(nullptr); }
  bool IsMovingRingers() override { return movingRingers; }
  void ToggleMBellDelay() override { ++delayToggles; }
  bool movingRingers = false;
  int delayToggles = 0;
};

class RecordingConnections : public IDocConnections {
 public:
  RecordingConnections() { SetDocConnections(this); }
  ~RecordingConnections() override { SetDocConnections(nullptr); }
  void ResetFilters() override { ++resets; }
  int resets = 0;
};

class CommandTest : public DocTest {
 protected:
  // One row as the stroke clock rings it: the next row is asked for before the row ends.
  void RingRow() {
    doc->PrepareNextRow();
    doc->NextRow();
  }
  void RingRows(int n) {
    for (int i = 0; i < n; ++i) RingRow();
  }
  // Starts a plain course of Plain Bob Minor and rings to the first row of changes (line 4):
  // Go in line 1 is called at line 2, and the changes start at line 4.
  void StartChanges() {
    Choose(AddComp("p"), kPB);
    doc->OnRingingStart();
    RingRow();
    doc->OnRingingGo();
    RingRows(3);
  }
  std::vector<std::string> RowsRung() const {
    std::vector<std::string> rows;
    for (int i = 0; i < doc->m_nRows; ++i) rows.push_back(RowOf(i));
    return rows;
  }
  int HintCount(long hint) const {
    int n = 0;
    for (const auto& h : view.hints) n += h.first == hint;
    return n;
  }

  RecordingDocFrame frame;
  FakeDocBellsView bellsView;
  RecordingConnections connections;
};

#pragma once
// A ringing document rung by a bells view's stroke clock in virtual time: the fake timer
// service fires the clock's timers and the test hands their posts to the view (a view of the
// test's choosing, one that notes something more).

#include "doc_fixture.h"
#include "platform/fake_timer_service.h"
#include "platform/ui_poster.h"
#include "ringing/ringing_sound.h"
#include "stroke_clock_fixture.h"

template <class View>
class DocOnTheClockOf : public DocTest {
 protected:
  DocOnTheClockOf() {
    SetUiPoster(&queue);
    SetRingingSound(&bells);
    bellsView = std::make_unique<View>();
    doc->AddView(bellsView.get());
    bellsView->OnInitialUpdate();
    doc->m_options.SetPealTime(6, 180);
    doc->m_options.SetHandstrokeGap(1.0f);
  }
  ~DocOnTheClockOf() override {
    bellsView.reset();
    SetRingingSound(nullptr);
    SetUiPoster(nullptr);
  }

  void Run(uint32_t until, const std::function<uint32_t()>& uiDelay = {}) {
    RunTicks(timers, queue, clock, until, uiDelay);
  }

  // The rows rung, from the document's row lines.
  std::vector<std::string> RowsRung() const {
    std::vector<std::string> rows;
    for (int i = 0; i < doc->m_nRows; ++i) rows.push_back(RowOf(i));
    return rows;
  }

  VirtualClock clock{50000};
  CFakeTimerService timers{clock};
  QueuedUiPoster queue;
  RecordingSound bells;
  std::unique_ptr<View> bellsView;
};

using DocOnTheClock = DocOnTheClockOf<ClockView>;


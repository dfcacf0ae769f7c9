// External Bells and Sensor Delays on screen: they show their models, the spins and Reset 1:1
// refill the boxes, a refused OK keeps the dialog open with its message, and Apply in Sensor
// Delays ends both dialogs with OK and brings Sensor Delays back when External Bells shows
// again.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "../../gui_modal_dialog.h"
#include "external/ui/ext_bells_window.h"
#include "external/ui/sensor_delays_window.h"
#include "options/options.h"
#include "platform/fake_serial_port.h"
#include "platform/user_prompts.h"

namespace {

// A click on a button the dialog names.
void Click(wxButton* button) {
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// The Sensor Delays window on show, if any.
CSensorDelaysWindow* OpenSensorDelays() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* delays = dynamic_cast<CSensorDelaysWindow*>(w); delays && delays->IsModal()) return delays;
  return nullptr;
}

// Acts once on the Sensor Delays window when it shows, from a timer, which also fires inside
// that window's own modal loop. Whatever is still modal five seconds on is ended with
// wxID_ABORT, so a window that never came cannot hang the test.
class WhenSensorDelaysShows : public wxTimer {
 public:
  explicit WhenSensorDelaysShows(std::function<void(CSensorDelaysWindow&)> act) : m_act(std::move(act)) {
    Start(20);
  }
  ~WhenSensorDelaysShows() override { Stop(); }
  void Notify() override {
    if (++m_ticks > 250) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<wxDialog*>(w); dlg && dlg->IsModal()) dlg->EndModal(wxID_ABORT);
      return;
    }
    if (m_done) return;
    if (CSensorDelaysWindow* delays = OpenSensorDelays()) {
      m_done = true;
      m_act(*delays);
    }
  }
  bool Acted() const { return m_done; }

 private:
  std::function<void(CSensorDelaysWindow&)> m_act;
  bool m_done = false;
  int m_ticks = 0;
};

class ExtBellsWindowsTest : public ::testing::Test {
 protected:
  ExtBellsWindowsTest() {
    options.emplace();
    prompts.Clear();
  }
  RecordingPrompts prompts;
  std::optional<COptions> options;
};

TEST_F(ExtBellsWindowsTest, ExternalBellsShowTheRowsAndRefuseAClashUntilMended) {
  options->SetExtSwitch(0, 2, 1, 1);  // a switch on COM2 DSR
  CExtConnectionsDialog model;
  model.CopyFrom(*options);
  model.OnPortSpin(4, 2);
  model.OnSignalSpin(4, 1);
  CExtBellsWindow dlg(nullptr, model, *options);
  EXPECT_EQ(dlg.GetTitle(), kExtBellsCaption);
  wxString port, mapTo, debounce;
  bool stillOpen = false;
  const int result = RunModal(dlg, [&] {
    port = dlg.Port(4).Box()->GetValue();
    debounce = dlg.DebounceBox()->GetValue();
    Click(dlg.ResetButton());
    mapTo = dlg.MapTo(15).Box()->GetValue();
    PressButton(dlg, dlg.GetAffirmativeId());  // bell 5 now rings on the switch's line
    stillOpen = dlg.IsModal();
    dlg.DebounceBox()->ChangeValue("35");
    wxSpinEvent spin(wxEVT_SPIN, dlg.Port(4).Spin()->GetId());
    spin.SetPosition(3);
    dlg.Port(4).Spin()->GetEventHandler()->ProcessEvent(spin);
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(port, "2");
  EXPECT_EQ(debounce, "20");
  EXPECT_EQ(mapTo, "16");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Error: Options specify two uses for COM2 signal DSR"});
  EXPECT_EQ(model.m_nPort[4], 3);
  EXPECT_EQ(model.m_nMapTo[4], 5);
  EXPECT_EQ(model.m_nDebounce, 35);
}

TEST_F(ExtBellsWindowsTest, SensorDelaysRefuseADelayAbove250AndTakeTheBoxesOnOk) {
  CConcentratorDelaysDialog model;
  model.m_nDelay.fill(50);
  model.m_nTrebleClapper = 3;
  CSensorDelaysWindow dlg(nullptr, model);
  EXPECT_EQ(dlg.GetTitle(), kSensorDelaysCaption);
  wxString shown, treble;
  bool stillOpen = false;
  const int result = RunModal(dlg, [&] {
    shown = dlg.DelayBox(9)->GetValue();
    treble = dlg.TrebleBox()->GetValue();
    dlg.DelayBox(9)->ChangeValue("251");
    Click(dlg.ApplyButton());
    stillOpen = dlg.IsModal();
    dlg.DelayBox(9)->ChangeValue("250");
    dlg.ApplyDelays()->SetValue(true);
    PressButton(dlg, dlg.GetAffirmativeId());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(shown, "50");
  EXPECT_EQ(treble, "3");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Error: Values must be in range 0 to 250 100ths of a second"});
  EXPECT_FALSE(model.m_bApplyPressed);  // the refused Apply counts for nothing
  EXPECT_EQ(model.m_nDelay[9], 250);
  EXPECT_TRUE(model.m_bApplyDelays);
}

TEST_F(ExtBellsWindowsTest, ApplyInSensorDelaysEndsBothAndSensorDelaysComesBackWithExternalBells) {
  CExtConnectionsDialog model;
  model.CopyFrom(*options);
  int result = 0;
  {
    WhenSensorDelaysShows user([](CSensorDelaysWindow& delays) {
      delays.DelayBox(0)->ChangeValue("77");
      Click(delays.ApplyButton());
    });
    CExtBellsWindow dlg(nullptr, model, *options);
    result = RunModal(dlg, [&] { Click(dlg.SensorDelaysButton()); });
    EXPECT_TRUE(user.Acted());
  }
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(model.m_bReopenDelays);
  EXPECT_EQ(model.m_nDelay[0], 77);

  // Shown again (the command stored everything meanwhile): Sensor Delays opens by itself.
  wxString delay;
  CExtBellsWindow again(nullptr, model, *options);
  WhenSensorDelaysShows user([&](CSensorDelaysWindow& delays) {
    delay = delays.DelayBox(0)->GetValue();
    delays.EndModal(wxID_CANCEL);
    again.CallAfter([&again] { again.EndModal(wxID_CANCEL); });
  });
  result = again.ShowModal();
  EXPECT_TRUE(user.Acted());
  EXPECT_EQ(delay, "77");
  EXPECT_FALSE(model.m_bReopenDelays);
  EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(ExtBellsWindowsTest, DiscoverPortsProbesBehindItsProgressBoxAndWiresEveryRowToTheOneInterface) {
  FakeSerialPorts ports;
  for (int com = 1; com <= 8; ++com)
    if (com != 3) ports.Com(com).FailOpens(2 /* ENOENT */, 100);
  ports.Com(3).PushBytes({0xFD});  // the interface's answer, waiting to be read
  prompts.QueueAnswer(IDYES);
  CExtConnectionsDialog model;
  model.CopyFrom(*options);
  CExtBellsWindow dlg(nullptr, model, *options);
  wxString port, signal, mapTo;
  RunModal(dlg, [&] {
    Click(dlg.DiscoverButton());
    port = dlg.Port(15).Box()->GetValue();
    mapTo = dlg.MapTo(15).Box()->GetValue();
  });
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Found port(s) : COM3 \nConfigure COM3 with MBI?"});
  EXPECT_EQ(ports.Com(3).Written(), std::vector<uint8_t>{0xFD});
  EXPECT_FALSE(ports.Com(3).IsOpen());
  EXPECT_EQ(port, "3");
  EXPECT_EQ(mapTo, "16");
  EXPECT_EQ(model.m_nSignal[0], 4);
}

}  // namespace

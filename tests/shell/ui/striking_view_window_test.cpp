// The striking review in the main window: Review Striking covers the panes with it (not while
// ringing), its bar offers the record's measured bells and the filters, nothing of the bar is
// cut off in a narrow window, and Done brings the panes back and lets the record go.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>

#include "../../striking/review_record.h"
#include "main_frame_fixture.h"
#include "resources/command_ids.h"
#include "shell/ui/striking_view_window.h"

namespace {

class StrikingViewWindowTest : public MainFrameFixture {
 protected:
  void SetUp() override {
    MakeDocument();
    FillReviewRecord(doc->m_strikingStats);
    ShowFrame(wxSize(1280, 800));
  }
  CStrikingViewWindow* Review() {
    for (wxWindow* child : frame->GetChildren())
      if (auto* review = dynamic_cast<CStrikingViewWindow*>(child)) return review;
    return nullptr;
  }
  static wxWindow* Control(wxWindow* review, const char* label) {
    return wxWindow::FindWindowByLabel(label, review);
  }
};

TEST_F(StrikingViewWindowTest, ReviewStrikingCoversThePanesUntilDone) {
  doc->m_actions.m_bRinging = true;
  frame->RunCommand(ID_RINGING_REVIEW_STRIKING);
  EXPECT_FALSE(frame->IsFullWindow()) << "refused while ringing";
  doc->m_actions.m_bRinging = false;

  frame->RunCommand(ID_RINGING_REVIEW_STRIKING);
  Pump();
  ASSERT_TRUE(frame->IsFullWindow());
  CStrikingViewWindow* review = Review();
  ASSERT_NE(review, nullptr);
  EXPECT_TRUE(doc->m_strikingStats.m_bInUse);
  EXPECT_EQ(frame->GetMenuBar(), nullptr);

  // The bar: bell 2 was measured; the filters start at their first entries.
  std::vector<wxChoice*> lists;  // the bells, the blow types, the strokes
  for (wxWindow* w : review->GetChildren().front()->GetChildren())
    if (auto* c = dynamic_cast<wxChoice*>(w)) lists.push_back(c);
  ASSERT_EQ(lists.size(), 3u);
  wxChoice* bells = lists[0];
  wxChoice* types = lists[1];
  EXPECT_EQ(bells->GetCount(), 1u);
  EXPECT_EQ(bells->GetString(0), "2");
  EXPECT_EQ(types->GetCount(), static_cast<unsigned>(BLOW_TYPE_COUNT));
  EXPECT_EQ(types->GetSelection(), 0);
  EXPECT_EQ(review->View().Lines(), 13 + 6);
  wxWindow* play = Control(review, kPlayCaption);
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->IsEnabled());

  // A narrow window wraps the bar: Done is still inside it.
  frame->SetSize(520, 600);
  Pump();
  wxWindow* done = Control(review, "&Done");
  ASSERT_NE(done, nullptr);
  const wxRect inReview(review->ScreenToClient(done->GetScreenPosition()), done->GetSize());
  EXPECT_TRUE(wxRect(review->GetClientSize()).Contains(inReview));

  wxCommandEvent click(wxEVT_BUTTON, done->GetId());
  click.SetEventObject(done);
  done->GetEventHandler()->ProcessEvent(click);
  Pump();
  EXPECT_FALSE(frame->IsFullWindow());
  EXPECT_EQ(Review(), nullptr);
  EXPECT_FALSE(doc->m_strikingStats.m_bInUse);
  EXPECT_EQ(g_pStrikingView, nullptr);
  EXPECT_NE(frame->GetMenuBar(), nullptr);
}

TEST_F(StrikingViewWindowTest, ClosingTheMainWindowEndsTheReviewFirst) {
  frame->RunCommand(ID_RINGING_REVIEW_STRIKING);
  Pump();
  ASSERT_TRUE(frame->IsFullWindow());
  EXPECT_FALSE(frame->Close(false)) << "the first close only ends the review";
  Pump();
  EXPECT_FALSE(frame->IsFullWindow());
  EXPECT_FALSE(doc->m_strikingStats.m_bInUse);
}

}  // namespace

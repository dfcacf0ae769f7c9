// How the bells view's stroke clock reaches the ringing document it belongs to.

#include "ringing/bells_view.h"
#include "ringing/vesk3_doc.h"

namespace {

// Gives the bells view's stroke clock the ringing document's rows, strokes, person bells, calls
// and striking records, mostly by forwarding each call to a CVesk3Doc member. It holds references
// to the document and the view and owns neither, so both must outlive the link.
class CDocClockLink : public IStrokeClockDocument {
 public:
  CDocClockLink(CVesk3Doc& doc, CView& view) : m_doc(doc), m_view(view) {}

  int GetBells() const override { return m_doc.m_nBells; }
  const std::string& GetRow() const override { return m_doc.m_strRow; }
  const std::string& GetNextRow() const override { return m_doc.m_strNextRow; }
  bool IsHandstrokeRow() const override { return m_doc.m_bHandstroke; }
  bool GetHandstrokeNext(int bell) const override {
    // A bell outside 0..kMaxBells-1 reads as not handstroke next, and the setter below ignores it.
    return bell >= 0 && bell < kMaxBells && m_doc.m_bHandstrokeNext[bell];
  }
  void SetHandstrokeNext(int bell, bool handstroke) override {
    if (bell >= 0 && bell < kMaxBells) m_doc.m_bHandstrokeNext[bell] = handstroke;
  }
  bool IsPersonBell(int bell) override { return m_doc.IsPersonBell(bell); }
  int GetFirstPersonBell() override { return m_doc.GetFirstPersonBell(); }
  void ClearPersonBells(bool notify) override { m_doc.ClearPersonBells(notify); }
  void ResetStrokeFlags() override { m_doc.ResetStrokeFlags(); }
  void PrepareNextRow() override { m_doc.PrepareNextRow(); }
  void NextRow() override { m_doc.NextRow(); }
  int GetNextCaptionCode() override { return m_doc.GetNextCaptionCode(); }
  int GetCallDue(bool* now) override {
    // Turns the document's int flag into the bool the clock wants; `now` must not be null.
    int callNow = 0;
    const int call = m_doc.GetCallDue(&callNow);
    *now = callNow != 0;
    return call;
  }
  bool GetCallChangePair(int* a, int* b) override { return m_doc.GetCallChangePair(a, b); }
  bool IsAtLeadEnd() override { return m_doc.m_changer.IsAtLeadEnd(); }
  bool IsCallChanges() override { return m_doc.m_changer.IsCallChanges(); }
  void EnableStart() override { m_doc.EnableStart(); }
  CRingingActions& GetActions() override { return m_doc.m_actions; }
  void SetStrikingInterval(int ms) override { m_doc.m_strikingStats.SetInterval(ms); }
  void OnSensorBlow(int bell) override { m_doc.OnPersonStrike(bell, true); }
  void OnAutoStartDue() override {
    // A start cancelled after its tick was posted starts nothing.
    if (!m_doc.m_bAutoStartPending) return;
    m_doc.m_bAutoStartPending = false;
    m_doc.m_nAutoStartTimer = 0;  // fired: its id may be given to another timer
    // Started by hand meanwhile: the timer must not stop it again.
    if (!m_doc.m_actions.m_bRinging) m_doc.OnRingingStart();
  }
  // The hint goes to every view of the document except this one, which is passed as the sender.
  void SendHint(long hint, uintptr_t pHint) override { m_doc.UpdateAllViews(&m_view, hint, pHint); }
  CStrikingStats* GetStrikingStats() override { return &m_doc.m_strikingStats; }
  void AddFreeBlow(int bell, uint32_t t) override { m_doc.m_strikingBuffer.AddBlow(bell, t); }
  void RetryStrikingReset() override {
    // Only a striking reset that the document deferred is run again here.
    if (m_doc.m_bStrikingResetDeferred) m_doc.OnRingingResetStrikingRecords();
  }
  bool IsLastBlowExternal() override { return m_doc.m_bLastBlowExternal; }

 private:
  CVesk3Doc& m_doc;
  CView& m_view;
};

}  // namespace

void CBellsView::LinkToDocument() {
  // Only a CVesk3Doc is linked; any other document leaves the clock's earlier document in place.
  auto* doc = dynamic_cast<CVesk3Doc*>(GetDocument());
  if (doc == nullptr) return;
  // The view owns the link in m_pDocLink and the clock gets only its raw pointer.
  m_pDocLink = std::make_unique<CDocClockLink>(*doc, *this);
  SetClockDocument(m_pDocLink.get());
}

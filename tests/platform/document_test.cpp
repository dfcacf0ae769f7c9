#include "platform/document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Call {
  std::string view;
  long hint;
  uintptr_t pHint;
  bool operator==(const Call&) const = default;
};

class LoggingView : public CView {
 public:
  LoggingView(std::string name, std::vector<Call>& log) : m_name(std::move(name)), m_log(log) {}
  void OnUpdate(CView*, long lHint, uintptr_t pHint) override {
    m_log.push_back({m_name, lHint, pHint});
    if (onUpdate) onUpdate(lHint);
  }
  std::function<void(long)> onUpdate;

 private:
  std::string m_name;
  std::vector<Call>& m_log;
};

}  // namespace

TEST(Document, HintsReachEveryViewButTheSenderInOrder) {
  std::vector<Call> log;
  CDocument doc;
  LoggingView a("a", log), b("b", log), c("c", log);
  doc.AddView(&a);
  doc.AddView(&b);
  doc.AddView(&c);
  doc.UpdateAllViews(nullptr, 1003, 0);
  doc.UpdateAllViews(&b, 0x805, 7);
  const std::vector<Call> want = {
      {"a", 1003, 0}, {"b", 1003, 0}, {"c", 1003, 0}, {"a", 0x805, 7}, {"c", 0x805, 7}};
  EXPECT_EQ(log, want);
}

TEST(Document, ViewsLeavingOrJoiningDuringAHint) {
  std::vector<Call> log;
  CDocument doc;
  LoggingView a("a", log), c("c", log), late("late", log);
  auto b = std::make_unique<LoggingView>("b", log);
  doc.AddView(&a);
  doc.AddView(b.get());
  doc.AddView(&c);
  // a's reaction destroys b (which leaves the document) and adds another view; c still hears
  // the hint, b does not, and the new view waits for the next one.
  a.onUpdate = [&](long hint) {
    if (hint != 1) return;
    b.reset();
    doc.AddView(&late);
  };
  doc.UpdateAllViews(nullptr, 1, 0);
  doc.UpdateAllViews(nullptr, 2, 0);
  const std::vector<Call> want = {
      {"a", 1, 0}, {"c", 1, 0}, {"a", 2, 0}, {"c", 2, 0}, {"late", 2, 0}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(doc.GetViews().size(), 3u);
}

TEST(Document, NestedHintsAndTheInitialUpdate) {
  std::vector<Call> log;
  CDocument doc;
  LoggingView a("a", log), b("b", log);
  doc.AddView(&a);
  doc.AddView(&b);
  // A hint sent from inside a reaction is heard by all before the outer hint goes on.
  a.onUpdate = [&](long hint) {
    if (hint == 10) doc.UpdateAllViews(&a, 11, 0);
  };
  doc.SendInitialUpdate();
  doc.UpdateAllViews(nullptr, 10, 0);
  const std::vector<Call> want = {
      {"a", 0, 0}, {"b", 0, 0}, {"a", 10, 0}, {"b", 11, 0}, {"b", 10, 0}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(a.GetDocument(), &doc);
}

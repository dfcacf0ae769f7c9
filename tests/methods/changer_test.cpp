#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "method_fixtures.h"
#include "methods/lead_changer.h"
#include "methods/method_panes.h"
#include "platform/bell_chars.h"
#include "platform/random15.h"

namespace {

// Rings changes of one method, as the document does row by row.
struct Ringer {
  explicit Ringer(CMethod& m) : method(m), row(std::string("1234567890et").substr(0, m.m_nBells)) {
    engine.StartMethod(&method);
  }
  bool Ring(CallType call = CALL_NONE) { return engine.NextChange(row, call, true); }
  void RingPlain(int changes) {
    for (int i = 0; i < changes; ++i) Ring();
  }
  CMethod& method;
  CChanger engine;
  std::string row;
};

TEST(LeadHead, EachKindOfLeadFromRounds) {
  struct Case { CMethod method; CallType call; const char* leadHead; };
  const Case cases[] = {
      {PlainBobMinor(), CALL_PLAIN, "135264"},
      {PlainBobMinor(), CALL_BOB, "123564"},
      {PlainBobMinor(), CALL_SINGLE, "132564"},
      {PlainBobMinor(), CALL_X, ""},
      {PlainBobMinor(), CALL_Y, ""},
      {PlainBobMinor(), CALL_NONE, ""},
      {GrandsireDoubles(), CALL_PLAIN, "12534"},
      {GrandsireDoubles(), CALL_BOB, "14523"},
      {GrandsireDoubles(), CALL_SINGLE, "15423"},
      {PlainBobDoublesStarSingle(), CALL_PLAIN, "13524"},
      {PlainBobDoublesStarSingle(), CALL_SINGLE, "12354"},
      {PlainBobDoublesStarSingle(), CALL_BOB, ""},
      {PlainHuntMinor(), CALL_PLAIN, "132546"},
      {CMethod(), CALL_PLAIN, ""},  // nothing to ring
  };
  for (const auto& c : cases) {
    CMethod method = c.method;
    CLeadChanger lead;
    std::string out = "junk";
    EXPECT_EQ(lead.LeadHead(out, &method, c.call), c.leadHead) << method.m_strName << " call " << c.call;
  }
}

TEST(ChangesUntilCall, CountsDownToEachCallingPosition) {
  CMethod grandsire = GrandsireDoubles();
  Ringer r(grandsire);
  std::vector<int> bob, plain;
  for (int i = 0; i < 20; ++i) {
    bob.push_back(r.engine.ChangesUntilCall(CALL_BOB));
    plain.push_back(r.engine.ChangesUntilCallChar('p'));
    r.Ring();
  }
  const std::vector<int> want = {8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9};
  EXPECT_EQ(bob, want);
  EXPECT_EQ(plain, want);  // the nearest of the defined calls
  EXPECT_EQ(r.engine.ChangesUntilCall(CALL_X), 100);

  CMethod hunt = PlainHuntMinor();
  Ringer h(hunt);
  EXPECT_EQ(h.engine.ChangesUntilCall(CALL_PLAIN), 100);

  CChanger idle;
  EXPECT_EQ(idle.ChangesUntilCall(CALL_BOB), 100);
}

TEST(ChangesUntilCall, StartOfZeroActsAsEvery) {
  CMethod m = MakeMethod("m", 6, "b &x16x16x16", {"14", 0, 12});
  Ringer r(m);
  EXPECT_EQ(r.engine.ChangesUntilCall(CALL_BOB), 11);
}

TEST(NextChange, PlainRingingReportsEachCallingPositionAndLeadEnd) {
  CMethod pb = PlainBobMinor();
  Ringer r(pb);
  std::vector<int> made, leadEnds;
  for (int change = 1; change <= 36; ++change) {
    if (r.Ring()) made.push_back(change);
    if (r.engine.m_bLeadEnd) leadEnds.push_back(change);
    EXPECT_EQ(r.engine.m_nCallType, CALL_NONE);
  }
  EXPECT_EQ(made, (std::vector<int>{12, 24, 36}));
  EXPECT_EQ(leadEnds, (std::vector<int>{12, 24, 36}));
  EXPECT_EQ(r.row, "164523");  // third lead head of the plain course
}

TEST(NextChange, MethodWithoutCallsIsMadeAtEachLeadEnd) {
  CMethod hunt = PlainHuntMinor();
  Ringer r(hunt);
  std::vector<int> made;
  for (int change = 1; change <= 22; ++change)
    if (r.Ring(CALL_BOB)) made.push_back(change);
  EXPECT_EQ(made, (std::vector<int>{11, 22}));
  EXPECT_EQ(r.engine.m_nCallType, CALL_NONE);  // an undefined call rings as a plain lead
}

TEST(NextChange, CallAskedForAtBeforeAndAfterItsCallingChange) {
  struct Case { const char* what; int plainFirst; std::vector<bool> madeWhileAsking; const char* row; };
  const Case cases[] = {
      // Asked at the calling change: made at once, and the lead ends with the Bob's change.
      {"at", 11, {true}, "123564"},
      // Asked one change early: not made; asked again at the calling change, made.
      {"before", 10, {false, true}, "123564"},
      // Asked one change late: it waits a whole lead for the next calling position.
      {"after", 12,
       {false, false, false, false, false, false, false, false, false, false, false, true},
       "135642"},
  };
  for (const auto& c : cases) {
    CMethod pb = PlainBobMinor();
    Ringer r(pb);
    r.RingPlain(c.plainFirst);
    std::vector<bool> made;
    for (std::size_t i = 0; i < c.madeWhileAsking.size(); ++i) {
      made.push_back(r.Ring(CALL_BOB));
      EXPECT_EQ(r.engine.m_nCallType, made.back() ? CALL_BOB : CALL_NONE) << c.what;
    }
    EXPECT_EQ(made, c.madeWhileAsking) << c.what;
    EXPECT_TRUE(r.engine.m_bLeadEnd) << c.what;
    EXPECT_EQ(r.row, c.row) << c.what;
  }
}

TEST(NextChange, CallStartingMidLeadRunsBesideThePlainLead) {
  CMethod g = GrandsireDoubles();
  Ringer r(g);
  r.RingPlain(8);
  EXPECT_EQ(r.engine.ChangesLeftInLead(), 2);
  EXPECT_TRUE(r.Ring(CALL_BOB));
  EXPECT_TRUE(r.engine.m_bInCall);
  EXPECT_FALSE(r.engine.m_bLeadEnd);
  EXPECT_EQ(r.row, "15432");
  r.Ring();
  EXPECT_FALSE(r.engine.m_bInCall);
  EXPECT_TRUE(r.engine.m_bLeadEnd);
  EXPECT_TRUE(r.engine.IsAtLeadEnd());
  EXPECT_EQ(r.engine.ChangesLeftInLead(), 0);
  EXPECT_EQ(r.row, "14523");
  // The next lead is plain again from its start: 14523 rung by the plain lead.
  r.RingPlain(10);
  EXPECT_EQ(r.row, "14352");
  EXPECT_EQ(r.engine.m_nChanges, 20);
}

TEST(NextChange, StarSingleKeepsThePlaceOfTheTokenDue) {
  CMethod pb = PlainBobDoublesStarSingle();
  Ringer r(pb);
  r.RingPlain(9);
  EXPECT_EQ(r.row, "13254");
  EXPECT_TRUE(r.Ring(CALL_SINGLE));
  EXPECT_EQ(r.engine.m_strStarSingle, "145");
  EXPECT_EQ(r.row, "12354");
  EXPECT_TRUE(r.engine.m_bLeadEnd);
}

TEST(NextChange, CallDueInsideAnotherKeepsTheLeadLength) {
  // A three-change Bob that could start at every change: each start replaces the last one
  // from the same plain position, so the lead still ends after its own twelve changes.
  CMethod m = MakeMethod("m", 6, "b &x16x16x16", {"14.16.14", 1, 1});
  Ringer r(m);
  int changes = 0;
  do {
    EXPECT_TRUE(r.Ring(CALL_BOB));
    ++changes;
  } while (!r.engine.m_bLeadEnd && changes < 50);
  EXPECT_EQ(changes, 12);
  EXPECT_EQ(r.row, "123456");  // 14 twelve times comes round
}

TEST(NextChange, ShowsEachTokenInThePlaceNotationPane) {
  std::vector<std::string> shown;
  SetPlaceNotationPane([&](const std::string& text) { shown.push_back(text); });
  CMethod g = GrandsireDoubles();
  Ringer r(g);
  r.RingPlain(2);
  r.engine.NextChange(r.row, CALL_NONE, false);  // not shown
  r.engine.Reset();
  SetPlaceNotationPane(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"3 ", "1 ", ""}));
}

TEST(NextChange, NoMethodOrShortRowIsHarmless) {
  CChanger idle;
  std::string row = "123456";
  EXPECT_FALSE(idle.NextChange(row, CALL_BOB, true));
  EXPECT_EQ(row, "123456");
  CMethod pb = PlainBobMinor();
  Ringer r(pb);
  r.row = "123";  // fewer bells than the method: only the places there are move
  r.Ring();
  EXPECT_EQ(r.row, "213");
}

// The call-change path of the engine, with the composition's part stood in for.
class CallChangeEngine : public CLeadChanger {
 public:
  bool IsCallChanges() override { return true; }
  void Prepare(int bells, const std::string& places) {
    BuildCallChangeMethodFor(bells);
    m_strCallChangePlaces = places;
    StartMethod(&m_CallChangeMethod);
  }
};

TEST(CallChanges, EachCalledPullSwapsItsPairOrNothing) {
  CallChangeEngine engine;
  engine.Prepare(6, std::string{2, 'p'});  // "3" (places 3 and 4 swap), then a pull without
  EXPECT_EQ(engine.m_CallChangeMethod.m_strName, "Call Changes");
  EXPECT_EQ(engine.m_CallChangeMethod.m_strNotationExp, "123456 123456");
  EXPECT_EQ(engine.PeekCallChange(), 2);
  std::string row = "123456";
  std::vector<std::string> rows;
  std::vector<bool> done;
  for (int i = 0; i < 6; ++i) {
    engine.NextChange(row, CALL_BOB, false);
    rows.push_back(row);
    done.push_back(engine.TakeCallChangesDone());
    EXPECT_FALSE(engine.m_bLeadEnd);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"124356", "124356", "124356", "124356", "124356", "124356"}));
  EXPECT_EQ(done, (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(engine.PeekCallChange(), -1);
}

TEST(CallChanges, DamagedEntriesMoveNoBellOutsideTheRow) {
  CallChangeEngine engine;
  engine.Prepare(4, std::string{3, static_cast<char>(0xFF), 0});
  std::string row = "1234";
  for (int i = 0; i < 6; ++i) engine.NextChange(row, CALL_BOB, false);
  EXPECT_EQ(row, "2134");  // only the last entry, places 1 and 2, moved anything
}

}  // namespace

namespace {

// Methods made of arbitrary bytes and call positions (what a damaged file or a bad edit can
// leave, since a notation that fails to expand is kept as typed): ringing them never reads
// or writes outside the notation or the row.
TEST(NextChange, AnyNotationAndCallPositionsRingWithinBounds) {
  CRandom15 random(1234);
  auto junk = [&](int maxLength) {
    std::string s;
    const char* alphabet = "x 1234567890et-.&+*zpq\xff";
    const int length = random.Next() % (maxLength + 1);
    for (int i = 0; i < length; ++i) s += alphabet[random.Next() % 23];
    return s;
  };
  const int values[] = {0, 1, 2, 5, 12, 48, -1, -7, INT_MIN, INT_MAX};
  auto value = [&] { return values[random.Next() % 10]; };
  for (int trial = 0; trial < 300; ++trial) {
    CMethod m;
    m.m_nBells = 3 + random.Next() % 22;
    m.m_strNotationExp = junk(30);
    m.m_strBobExp = junk(8);
    m.m_strSingleExp = random.Next() % 3 == 0 ? std::string("*") : junk(8);
    m.m_strCallXExp = junk(8);
    m.m_strCallYExp = junk(8);
    m.m_nBobStart = value(), m.m_nBobEvery = value();
    m.m_nSingleStart = value(), m.m_nSingleEvery = value();
    m.m_nCallXStart = value(), m.m_nCallXEvery = value();
    m.m_nCallYStart = value(), m.m_nCallYEvery = value();
    for (CallType t : {CALL_PLAIN, CALL_BOB, CALL_SINGLE, CALL_X, CALL_Y}) {
      CLeadChanger lead;
      std::string out;
      lead.LeadHead(out, &m, t);
      EXPECT_TRUE(out.empty() || static_cast<int>(out.size()) == m.m_nBells);
    }
    CChanger engine;
    engine.StartMethod(&m);
    std::string row = Rounds(m.m_nBells);
    for (int i = 0; i < 100; ++i) {
      engine.NextChange(row, static_cast<CallType>(random.Next() % 7), true);
      engine.ChangesLeftInLead();
      engine.ChangesUntilCall(CALL_PLAIN);
    }
    std::string sorted = row;
    std::sort(sorted.begin(), sorted.end());
    std::string rounds = Rounds(m.m_nBells);
    std::sort(rounds.begin(), rounds.end());
    EXPECT_EQ(sorted, rounds);  // still every bell once
  }
}

}  // namespace

/*
 * Tests what happens when a composition is started on the ringing engine. Call-place texts turn
 * into one letter per lead, and errors stop the start with a single message. Random touches and
 * random call changes are drawn, selecting a composition registers the method and number voices,
 * and arbitrary text bytes are either refused or ring rows that stay permutations. The fixture
 * extends ChangerTest: before each test it works out every method's lead heads and seeds the
 * shared random generator, so draws repeat from run to run. RecordingVoices takes over the global
 * voice hook and logs every load and free in order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "changer_test_fixture.h"
#include "methods/lead_changer.h"
#include "methods/method_voices.h"
#include "platform/bell_chars.h"
#include "platform/random15.h"

namespace {

// Installed as the global voice hook for its lifetime. Freeing clears m_bVoiceLoaded, so the next
// load of that method counts as a fresh one.
class RecordingVoices : public IMethodVoices {
 public:
  RecordingVoices() { SetMethodVoices(this); }
  ~RecordingVoices() override { SetMethodVoices(nullptr); }
  void LoadNamedVoice(CMethod& m) override { log.push_back("load " + m.m_strName); }
  void FreeNamedVoice(CMethod& m) override {
    log.push_back("free " + m.m_strName);
    m.m_bVoiceLoaded = 0;
  }
  void LoadBellNumberPrompts(int n) override { log.push_back("numbers " + std::to_string(n)); }
  void FreeBellNumberPrompts(bool all) override { log.push_back(all ? "free all" : "free 9+"); }
  std::vector<std::string> log;
};

}  // namespace

class CollectionStartTest : public ChangerTest {
 protected:
  void SetUp() override {
    ChangerTest::SetUp();
    // Call places are worked out from the lead heads, so the lead heads must exist before any
    // Start.
    for (CMethod& m : coll.m_Methods) WorkOutLeadHeads(m);
    // A fixed seed makes the random touches below repeat on every run.
    SeedRandom15(4321);
  }
  // Adds a composition through the fixture and marks it call-place. The returned ID is what Start
  // takes.
  int AddCallPlace(const std::string& text, std::vector<int> methods = {}) {
    const int id = AddComp("", methods);
    CComp* comp = coll.GetComp(id);
    comp->m_bCallPlace = true;
    comp->m_strText = text;
    return id;
  }
};

TEST_F(CollectionStartTest, CallPlacesBecomeOneLetterPerLead) {
  ASSERT_EQ(coll.GetMethod(kPB)->m_strBobLeadHead, "123564");
  // At Plain Bob's plain lead heads a bell in place 6 goes to 5, 5 to 3, 3 to 2, 2 to 4 and
  // 4 to 6; a bob takes 4 to 6 (home) and 6 to 5 (wrong). The tenor starts in 6.
  struct Case {
    const char* text;
    const char* compiled;
  };
  // Worked: for h, four plains move the tenor 6→5→3→2→4 and a bob takes it home, giving ppppb. For
  // wh, a bob takes 6 to 5, then three plains and a bob give bpppb. 4!h watches bell 4, which is
  // already in 4, so a single bob suffices.
  const Case cases[] = {{"w", "b"}, {"m", "pb"}, {"h", "ppppb"}, {"wh", "bpppb"}, {"4!h", "b"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Start(AddCallPlace(c.text), kPB)) << c.text;
    EXPECT_EQ(coll.GetComp(changer.m_nCompID)->m_strCompiled, c.compiled) << c.text;
  }
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(CollectionStartTest, CallPlaceErrorsStopTheStart) {
  const std::string code0 = Code(0), code1 = Code(1);
  struct Case {
    int comp;
    int method;
    const char* message;
  };
  // Each case fails differently. Bell 1 stays in place 1 at Plain Bob's lead heads, so it never
  // reaches 6. A method without a bob cannot make a call. A five-bell method has no sixth bell to
  // observe.
  const Case cases[] = {
      {AddCallPlace("1!h"), kPB, "Composition error: observation bell never \ngets to call position 6."},
      {AddCallPlace("0!h"), kPB, "Error in composition: observation bell number too high."},
      {AddCallPlace("h"), kPlainOnly, "Composition error: Bob not defined for method Plain Only Minor."},
      {AddCallPlace(code0 + "h" + code1 + "h", {kPB, kDoubles}), -1,
       "Error in composition: observation bell too high on change to method Plain Bob Doubles."},
  };
  for (const auto& c : cases) {
    prompts.Clear();
    EXPECT_FALSE(Start(c.comp, c.method)) << c.message;
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message});
    // A refused start leaves the composition with no compiled text.
    EXPECT_EQ(coll.GetComp(c.comp)->m_strCompiled, "");
  }
}

TEST_F(CollectionStartTest, RandomTouchDrawsFiftyLeadsFromThePools) {
  // The pool bsp holds one of each letter. A random touch is the method code followed by 50
  // letters drawn from the pool, 51 characters in all.
  const int one = AddComp(Code(0) + "bsp", {kPB});
  coll.GetComp(one)->m_bRandom = true;
  ASSERT_TRUE(Start(one));
  std::string compiled = coll.GetComp(one)->m_strCompiled;
  ASSERT_EQ(compiled.size(), 51u);
  EXPECT_EQ(compiled[0], MakeMethodCode(0));
  EXPECT_EQ(compiled.find_first_not_of("bsp", 1), std::string::npos);
  for (char c : {'b', 's', 'p'}) EXPECT_NE(compiled.find(c), std::string::npos) << c;

  // With only b in the pool, every drawn letter is b, so the count of b is exactly 50. Method
  // codes appear between them.
  const int two = AddComp(Code(0) + Code(1) + "b", {kPB, kLB});
  coll.GetComp(two)->m_bRandom = true;
  ASSERT_TRUE(Start(two));
  compiled = coll.GetComp(two)->m_strCompiled;
  EXPECT_TRUE(IsMethodCode(compiled[0]));
  EXPECT_EQ(std::count(compiled.begin(), compiled.end(), 'b'), 50);
  char last = 0;
  for (char c : compiled) {
    if (!IsMethodCode(c)) continue;
    EXPECT_NE(c, last);  // a code is written only when the method changes
    last = c;
  }
}

TEST_F(CollectionStartTest, RandomCallChangesOnThreeBellsComeBackToRounds) {
  // Three bells, one pull between calls, and a text holding the single call 1.
  const int id = AddCallChanges(3, 1, "1");
  coll.GetComp(id)->m_bRandom = true;
  ASSERT_TRUE(Start(id, -1, "123"));
  const CComp* comp = coll.GetComp(id);
  // Skips the two header bytes to reach the calls that were drawn.
  const std::string calls = comp->m_strText.substr(2);
  EXPECT_GE(calls.size(), 100u);
  EXPECT_EQ(calls.find_first_not_of("12"), std::string::npos);
  std::string row = "123";
  int rounds = 0;
  // Replays the calls: a call at place p swaps the bells in places p and p+1 of the row.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const int p = BellIndex(calls[i]);
    std::swap(row[p], row[p + 1]);
    // Counts returns to rounds among the first 99 calls only.
    if (i < 99 && row == "123") ++rounds;
  }
  EXPECT_EQ(row, "123");
  // The stop count is one more than those returns, or 0 if there were none. For example, two
  // returns give 3.
  EXPECT_EQ(comp->m_nStopAtRounds, rounds >= 1 ? rounds + 1 : 0);
  EXPECT_EQ(changer.m_strCallChangePlaces.size(), calls.size());
}

TEST_F(CollectionStartTest, SelectingRegistersTheVoicesTheCompositionNeeds) {
  RecordingVoices voices;
  const int methods = AddComp(Code(0) + "p" + Code(1) + "p", {kPB, kLB});
  const int six = AddCallChanges(6, 1, "1"), fourteen = AddCallChanges(14, 1, "1");
  coll.SelectComp(methods);
  coll.SelectComp(six);
  coll.SelectComp(fourteen);  // call changes after call changes: nothing is freed
  coll.SelectComp(-1);
  // Selecting call changes frees the voices of the previous method touch and then loads numbers
  // for its stage. Deselecting after call changes logs only the partial free of the numbers.
  const std::vector<std::string> want = {"load Plain Bob Minor", "load Little Bob Minor",
                                         "free Plain Bob Minor", "free Little Bob Minor",
                                         "numbers 6", "numbers 14", "free 9+"};
  EXPECT_EQ(voices.log, want);
  EXPECT_EQ(coll.m_nCurCompID, -1);
  // Only the first-twelve prompts are there: the extended ones are asked for, once per select.
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"You must download the extended call change prompts from the "
                                     "Vesk website before ringing a call change composition on "
                                     "more than 12 bells."});
}

TEST_F(CollectionStartTest, TextsOfArbitraryBytesCompileOrAreRefusedAndRingWithinTheRow) {
  // Texts from a file can hold anything; none may crash the compiler or the engine.
  const std::string alphabet = std::string("pbsxyhwmio-!#()[]{}23456789 \r\n") + g_BellChars +
                               "\x80\x81\x82\xff\x01";
  CRandom15 random(99);
  int started = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string text;
    const int length = random.Next() % 24;
    for (int i = 0; i < length; ++i) text += alphabet[random.Next() % alphabet.size()];
    // Every third text gets two methods, so method codes can name real entries.
    const int id = AddComp("", round % 3 == 0 ? std::vector<int>{kPB, kLB} : std::vector<int>{});
    CComp* comp = coll.GetComp(id);
    comp->m_strText = text;
    comp->m_bCallPlace = round % 4 == 1;
    comp->m_bRandom = round % 5 == 2;
    if (!Start(id, kPB)) continue;
    ++started;
    std::string row = "123456";
    // Forty changes are rung from rounds. Sorting the row back to 123456 shows that no bell was
    // lost or duplicated.
    for (int change = 0; change < 40; ++change) changer.NextCompositionChange(row);
    std::string sorted = row;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "123456") << round;
  }
  // At least 51 of the 1500 texts must start.
  EXPECT_GT(started, 50);  // enough of them were good enough to ring
}

/*
 * Checks how a single composition record is written to and read back from a byte archive. It
 * covers round trips, the exact byte layout, older records that lack the later fields, recompiling
 * on load, and reads that are cut short. Store and Load wrap CComp::Serialize in each direction,
 * and the three flags tell Serialize whether the random, stop-at-rounds and call-change fields are
 * present. OldRecord builds by hand the bytes of a record that ends at the observation bell. Tests
 * that expect no dialogs hold a RecordingPrompts and check that its texts stay empty.
 */
#include <gtest/gtest.h>

#include "methods/comp.h"
#include "platform/byte_archive.h"
#include "platform/user_prompts.h"

namespace {

std::string Store(CComp& comp) {
  CArchive ar;
  // All three later fields are written, so the bytes always carry the full layout that Load reads
  // back with its defaults.
  comp.Serialize(ar, true, true, true);
  return ar.GetBytes();
}

CComp Load(const std::string& bytes, bool hasRandom = true, bool hasStop = true,
           bool hasCallChanges = true) {
  CArchive ar(bytes);
  CComp comp;
  comp.Serialize(ar, hasRandom, hasStop, hasCallChanges);
  // AtEnd confirms the record used exactly its own bytes, so reading one field too many or too few
  // fails the test instead of going unnoticed.
  EXPECT_TRUE(ar.AtEnd());
  return comp;
}

// A record as an older file holds it: the fields up to the observation bell.
std::string OldRecord(const std::string& name, const std::string& text, int firstMethod) {
  CArchive ar;
  ar.WriteString(name);
  ar.WriteInt(firstMethod);
  // Entry 0 holds firstMethod, and each of the other kCompMaxMethods entries is -1, the value used
  // for an unused slot.
  for (int i = 1; i < kCompMaxMethods; ++i) ar.WriteInt(-1);
  ar.WriteString(text);
  // A zero call-place word and the observation bell byte close the record, with nothing after it.
  ar.WriteDWord(0);
  ar.WriteByte(0xFF);
  return ar.GetBytes();
}

}  // namespace

TEST(CompSerialize, RoundTripKeepsEveryStoredFieldAndRecompiles) {
  RecordingPrompts prompts;
  CComp comp;
  comp.m_strName = std::string("Touch \xe9 one");  // Windows-1252 bytes stay bytes
  comp.m_nMethodIDs[0] = 12;
  comp.m_nMethodIDs[1] = 0;
  comp.m_strText = std::string(1, MakeMethodCode(0)) + "2(b p)# two leads\r\n" +
                   std::string(1, MakeMethodCode(1)) + "S";
  comp.m_bRandom = false;
  comp.m_nStopAtRounds = 3;
  // A stale compiled text must not survive: loading compiles m_strText afresh and overwrites it,
  // as the check below shows.
  comp.m_strCompiled = "stale";

  CComp loaded = Load(Store(comp));
  EXPECT_EQ(loaded.m_strName, comp.m_strName);
  EXPECT_EQ(loaded.m_nMethodIDs, comp.m_nMethodIDs);
  EXPECT_EQ(loaded.m_strText, comp.m_strText);
  EXPECT_EQ(loaded.m_nStopAtRounds, 3);
  EXPECT_FALSE(loaded.m_bRandom || loaded.m_bCallPlace || loaded.m_bCallChanges);
  // Worked: 2(b p) expands to bpbp, the comment from # to the line end is dropped, S becomes s,
  // and the method codes stay where they stood.
  EXPECT_EQ(loaded.m_strCompiled, std::string(1, MakeMethodCode(0)) + "bpbp" +
                                      std::string(1, MakeMethodCode(1)) + "s");
  EXPECT_FALSE(loaded.m_bLoading);
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST(CompSerialize, RecordLayoutIsFixed) {
  CComp comp;
  comp.m_strName = "A";
  comp.m_strText = "b";
  comp.m_bCallPlace = true;
  comp.m_nObsBell = '8';
  comp.m_bRandom = true;
  comp.m_nStopAtRounds = -2;
  comp.m_bCallChanges = true;
  const std::string bytes = Store(comp);
  // name, 101 ids, text, call place, observation bell, random, stop, call changes
  ASSERT_EQ(bytes.size(), 2u + 404u + 2u + 4u + 1u + 4u + 4u + 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\x01" "A");
  // The first method ID was never set, so it is stored as -1, four 0xFF bytes.
  EXPECT_EQ(bytes.substr(2, 4), std::string(4, '\xff'));
  EXPECT_EQ(bytes.substr(406, 2), "\x01" "b");
  // From offset 408 the record holds: call place 1, bell '8', random 1, stop -2 as little-endian
  // FE FF FF FF, and call changes 1. The explicit length of 17 keeps the embedded zero bytes.
  EXPECT_EQ(bytes.substr(408), std::string("\x01\0\0\0" "8" "\x01\0\0\0" "\xfe\xff\xff\xff" "\x01\0\0\0", 17));
}

TEST(CompSerialize, OlderRecordsLoadWithTheLaterFieldsOff) {
  RecordingPrompts prompts;
  const std::string bytes = OldRecord("Old", "3(b)", -1);
  CComp loaded = Load(bytes, false, false, false);
  EXPECT_EQ(loaded.m_strName, "Old");
  EXPECT_FALSE(loaded.m_bRandom || loaded.m_bCallChanges);
  EXPECT_EQ(loaded.m_nStopAtRounds, 0);
  EXPECT_EQ(loaded.m_strCompiled, "bbb");

  // Version 1004: the random flag follows the observation bell.
  CArchive ar;
  ar.WriteDWord(1);
  // Adding a single 32-bit word to the old bytes supplies exactly the random field, which is why
  // hasRandom is now true.
  CComp random = Load(bytes + ar.GetBytes(), true, false, false);
  EXPECT_TRUE(random.m_bRandom);
  EXPECT_EQ(random.m_strCompiled, "bbb");  // the pool of calls, each as often as it occurs
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST(CompSerialize, CallChangeRecordGetsItsLettersAndBadTextsLoadEmpty) {
  RecordingPrompts prompts;
  CComp cc;
  cc.m_bCallChanges = true;
  // The text starts with two header bytes whose values are 8 and 2, followed by the calls.
  cc.m_strText = std::string{8, 2} + "35p";
  EXPECT_EQ(Load(Store(cc)).m_strCompiled, "bp");

  // Empty brackets are not asked about while loading.
  EXPECT_EQ(Load(OldRecord("E", "2()b", -1), false, false, false).m_strCompiled, "b");
  EXPECT_TRUE(prompts.Texts().empty());

  // A text that does not compile loads with an empty compiled text and its message.
  CComp bad = Load(OldRecord("Bad", "b", 5), false, false, false);
  EXPECT_EQ(bad.m_strText, "b");
  EXPECT_EQ(bad.m_strCompiled, "");
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Error in composition: No initial method given."});
}

TEST(CompSerialize, RecordCutShortThrowsAndLeavesTheCompositionAsItWas) {
  CComp comp;
  comp.m_strName = "Keep";
  comp.m_strText = "2(b)";
  comp.m_nStopAtRounds = 1;
  const std::string bytes = Store(comp);
  // Cut 0 leaves nothing, cuts 1 and 3 fall inside the five-byte name, 200 falls inside the ID
  // list, and the last cut lacks only the final byte.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{200},
                          bytes.size() - 1}) {
    CArchive ar(bytes.substr(0, cut));
    CComp target;
    target.m_strName = "Before";
    target.m_strCompiled = "p";
    EXPECT_THROW(target.Serialize(ar, true, true, true), CArchiveException) << cut;
    // The fields are unchanged after the throw, so a failed read must assign nothing to the
    // target.
    EXPECT_EQ(target.m_strName, "Before");
    EXPECT_EQ(target.m_strCompiled, "p");
  }
}

/*
 * Tests the binary record written and read by CMethod::Serialize: round trips, exact byte layout,
 * expansion and lead heads worked out on load, older records that lack the call style, and damaged
 * records. Damaged records must throw and leave the target unchanged. It also tests how CMethod
 * assignment and copying treat a method-name voice handle. FakeVoices registers itself through
 * SetMethodVoices and logs each load and free.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "method_fixtures.h"
#include "methods/method_voices.h"
#include "platform/byte_archive.h"
#include "platform/user_prompts.h"

namespace {

// With the flag true, the record ends with the call style field. Reading with false expects a
// record that ends before it.
std::string Store(CMethod& m) {
  CArchive out;
  m.Serialize(out, true);
  return out.GetBytes();
}

TEST(MethodRecord, RoundTripAtTheStringLengthBoundaries) {
  // The lengths sit on either side of the largest one-byte and two-byte counts, where a string's
  // length prefix has to change form.
  for (std::size_t length : {0u, 254u, 255u, 65534u, 65535u}) {
    CMethod m = PlainBobMinor();
    m.m_nMethodID = 7;
    m.m_nCallStyle = 2;
    m.m_strName = std::string(length, '\x96');  // a Windows-1252 dash, kept as a byte
    m.m_strShortName = "PB";
    m.m_strVoiceFile = "MethodNames\\Plain.wav";
    m.m_nSingleEvery = -3;  // stored as it is, signed
    CArchive in(Store(m));
    CMethod back;
    back.Serialize(in, true);
    EXPECT_TRUE(in.AtEnd()) << length;
    EXPECT_EQ(back.m_strName, m.m_strName) << length;
    EXPECT_EQ(back.m_nMethodID, 7);
    EXPECT_EQ(back.m_nCallStyle, 2);
    EXPECT_EQ(back.m_strShortName, "PB");
    EXPECT_EQ(back.m_nBells, 6);
    EXPECT_EQ(back.m_strNotation, "b &x16x16x16");
    EXPECT_EQ(back.m_strBob, "14");
    EXPECT_EQ(back.m_nBobStart, 12);
    EXPECT_EQ(back.m_nBobEvery, 12);
    EXPECT_EQ(back.m_strSingle, "1234");
    EXPECT_EQ(back.m_nSingleEvery, -3);
    EXPECT_EQ(back.m_strVoiceFile, "MethodNames\\Plain.wav");
    // Writing the loaded method again gives the same bytes.
    EXPECT_EQ(Store(back), Store(m)) << length;
  }
}

TEST(MethodRecord, LayoutOfTheFields) {
  CMethod m = MakeMethod("PB", 6, "x", {"14", 12, 12});
  m.m_nMethodID = 1;
  m.m_strShortName = "P";
  m.m_nCallStyle = 1;
  // Integers are four bytes, little-endian. Strings here carry a one-byte length. The order is ID,
  // name, short name, bells, and notation. Then each of bob, single, call X and call Y gives its
  // text, start and interval. The voice file and call style come last. Expanded notation, lead
  // heads and the voice handle are not stored.
  const std::string want = std::string("\x01\0\0\0", 4) + "\x02PB" + "\x01P" +
                           std::string("\x06\0\0\0", 4) + "\x01x" + "\x02" "14" +
                           std::string("\x0c\0\0\0\x0c\0\0\0", 8) + std::string(1, '\0') +
                           std::string(8, '\0') + std::string(1, '\0') + std::string(8, '\0') +
                           std::string(1, '\0') + std::string(8, '\0') + std::string(1, '\0') +
                           std::string("\x01\0\0\0", 4);
  EXPECT_EQ(Store(m), want);
}

TEST(MethodRecord, LoadingExpandsAndWorksOutTheLeadHeads) {
  CMethod m = GrandsireDoubles();
  m.m_strCallX = "x17";  // cannot be expanded on five bells: no call, with its messages
  m.m_nCallXEvery = 10;
  RecordingPrompts prompts;
  CArchive in(Store(m));
  CMethod back;
  back.Serialize(in, true);
  EXPECT_EQ(back.m_strNotationExp, "3 1 5 1 5 1 5 1 5 1");
  EXPECT_EQ(back.m_strBobExp, "3 1");
  EXPECT_EQ(back.m_strSingleExp, "3 123");
  EXPECT_EQ(back.m_strCallX, "x17");  // the typed text is kept for editing and saving
  EXPECT_EQ(back.m_strCallXExp, "");
  EXPECT_EQ(back.m_strCallXLeadHead, "");
  // Lead heads are worked out from the expanded notation when loading, one for the plain lead and
  // one for each call that expanded.
  EXPECT_EQ(back.m_strLeadHead, "12534");
  EXPECT_EQ(back.m_strBobLeadHead, "14523");
  EXPECT_EQ(back.m_strSingleLeadHead, "15423");
  EXPECT_EQ(back.m_strCallYLeadHead, "");
  EXPECT_FALSE(prompts.Texts().empty());
}

TEST(MethodRecord, APlainLeadThatFailsToExpandIsLeftEmptyNotRungAsTyped) {
  CMethod m = PlainBobMinor();
  m.m_strNotation = "b &x16x17x16";  // 7 is no place on six bells
  RecordingPrompts prompts;
  CArchive in(Store(m));
  CMethod back;
  back.Serialize(in, true);
  EXPECT_EQ(back.m_strNotation, "b &x16x17x16");
  // The plain lead is not rung from the text as typed, so no plain lead head can follow.
  EXPECT_EQ(back.m_strNotationExp, "");
  EXPECT_EQ(back.m_strLeadHead, "");
  EXPECT_EQ(back.m_strBobLeadHead, "");  // no lead of any kind without a plain lead
  EXPECT_FALSE(prompts.Texts().empty());
}

TEST(MethodRecord, OlderRecordsHaveNoCallStyle) {
  CMethod m = PlainBobMinor();
  m.m_nCallStyle = 0;
  std::string bytes = Store(m);
  bytes.resize(bytes.size() - 4);  // versions before the call style
  CArchive in(bytes + "next");
  CMethod back;
  back.Serialize(in, false);
  EXPECT_EQ(back.m_nCallStyle, 1);
  // The four bytes "next" are still unread, so no call style field was consumed, and 1 was given
  // in its place.
  EXPECT_EQ(in.Remaining(), 4u);
  EXPECT_EQ(back.m_strBobLeadHead, "123564");
}

TEST(MethodRecord, ShortOrDamagedRecordIsAnErrorAndChangesNothing) {
  CMethod good = PlainBobMinor();
  const std::string bytes = Store(good);
  CMethod target = GrandsireDoubles();
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    CArchive in(bytes.substr(0, cut));
    // Each cut ends the record early and must throw before any field of the target is overwritten.
    EXPECT_THROW(target.Serialize(in, true), CArchiveException) << cut;
    EXPECT_EQ(target.m_strName, "Grandsire Doubles");
  }
  // The bell counts fall outside the range the loader accepts, including negative and very large
  // values. Each must be reported as badFormat and leave the target's five bells as they were.
  for (int bells : {-1, 0, 2, 25, 1 << 30}) {
    CMethod m = PlainBobMinor();
    m.m_nBells = bells;
    CArchive in(Store(m));
    try {
      target.Serialize(in, true);
      ADD_FAILURE() << bells << " bells loaded";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
    EXPECT_EQ(target.m_nBells, 5);
  }
  // Notation far longer than any lead would take minutes to ring through to its lead heads.
  for (std::string CMethod::*field : {&CMethod::m_strNotation, &CMethod::m_strCallY}) {
    CMethod m = PlainBobMinor();
    m.*field = std::string(kMaxStoredNotation + 1, 'x');
    CArchive in(Store(m));
    EXPECT_THROW(target.Serialize(in, true), CArchiveException);
    EXPECT_EQ(target.m_strName, "Grandsire Doubles");
  }
}

// Hands out voice handles and records every call.
class FakeVoices : public IMethodVoices {
 public:
  // Registered as the global voice handler for its lifetime and removed again by the destructor.
  FakeVoices() { SetMethodVoices(this); }
  ~FakeVoices() override { SetMethodVoices(nullptr); }
  void LoadNamedVoice(CMethod& m) override {
    calls.push_back("load " + m.m_strVoiceFile);
    // Handles count up from 1. They are given only to a method that holds none yet and names a
    // voice file.
    if (m.m_bVoiceLoaded == 0 && !m.m_strVoiceFile.empty()) m.m_bVoiceLoaded = ++next;
  }
  void FreeNamedVoice(CMethod& m) override {
    if (m.m_bVoiceLoaded != 0) calls.push_back("free " + std::to_string(m.m_bVoiceLoaded));
    m.m_bVoiceLoaded = 0;
  }
  void LoadBellNumberPrompts(int) override {}
  void FreeBellNumberPrompts(bool) override {}
  std::vector<std::string> calls;
  int next = 0;
};

TEST(MethodAssignment, ReregistersTheNameVoiceOnlyWhenItsFileChanges) {
  FakeVoices voices;
  CMethod target = PlainBobMinor();
  target.m_strVoiceFile = "MethodNames\\Plain.wav";
  voices.LoadNamedVoice(target);
  voices.calls.clear();

  CMethod same = GrandsireDoubles();
  same.m_strVoiceFile = target.m_strVoiceFile;
  // The voice file is the same, so the target keeps its handle, and no free or load is needed.
  target = same;
  EXPECT_EQ(target.m_strName, "Grandsire Doubles");
  EXPECT_EQ(target.m_bVoiceLoaded, 1);  // kept
  EXPECT_TRUE(voices.calls.empty());

  CMethod other = GrandsireDoubles();
  other.m_strVoiceFile = "MethodNames\\Grandsire.wav";
  // The file differs, so the old handle is freed and the new file is loaded into the target. The
  // source, which never held a handle, is left at 0.
  target = other;
  EXPECT_EQ(voices.calls, (std::vector<std::string>{"free 1", "load MethodNames\\Grandsire.wav"}));
  EXPECT_EQ(target.m_bVoiceLoaded, 2);
  EXPECT_EQ(other.m_bVoiceLoaded, 0);

  // Without a registered voice only the file name is copied.
  voices.calls.clear();
  CMethod plain;
  // The target holds no handle, so the differing file is copied as its name alone, and nothing is
  // freed or loaded.
  plain = other;
  EXPECT_EQ(plain.m_strVoiceFile, "MethodNames\\Grandsire.wav");
  EXPECT_EQ(plain.m_bVoiceLoaded, 0);
  EXPECT_TRUE(voices.calls.empty());
}

TEST(MethodAssignment, ACollectionOfMethodsFreesEachVoiceOnce) {
  FakeVoices voices;
  {
    std::vector<CMethod> methods;
    for (int i = 0; i < 20; ++i) {  // growing moves the methods, voices and all
      methods.push_back(PlainBobMinor());
      methods.back().m_strVoiceFile = "v" + std::to_string(i);
      voices.LoadNamedVoice(methods.back());
    }
    methods.erase(methods.begin() + 3);
    CMethod copy = methods[0];  // a copy holds no voice of its own
    EXPECT_EQ(copy.m_bVoiceLoaded, 0);
  }
  std::vector<std::string> freed;
  // Only the free calls are kept. There should be one for each of the twenty handles, including
  // the one erased early.
  for (const auto& c : voices.calls)
    if (c.rfind("free ", 0) == 0) freed.push_back(c);
  std::sort(freed.begin(), freed.end());
  EXPECT_EQ(freed.size(), 20u);
  // After sorting, no repeated entry may remain, so no handle was freed twice by moves, the erase
  // or the copy.
  EXPECT_EQ(std::unique(freed.begin(), freed.end()), freed.end());
}

}  // namespace

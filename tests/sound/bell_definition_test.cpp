/*
 * Tests the bell-set reader: the tokenizer NextBdfToken, ReadBdf, which loads the samples a set
 * names into the shared g_bsSamples table, and ScanBdfFolder, which lists valid set files into
 * g_bsBdfList. Every input is first written into a TempDir, because each function under test reads
 * from a path or an open FILE. ReadBdf and ScanBdfFolder return those global arrays through their
 * out-parameters, so the tests compare the pointers with the globals. ReadBdfTest empties the
 * sample table after each test.
 */
#include "sound/bell_definition.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../platform/test_temp_dir.h"
#include "platform/user_prompts.h"
#include "sound/bell_sound_codes.h"
#include "wave_bytes.h"

using namespace wave_bytes;

namespace {

// Writes the text to a file and calls NextBdfToken until it returns null, copying each token into
// a string before the next call.
std::vector<std::string> Tokens(const std::string& text) {
  TempDir dir;
  Write(dir.File("t.bdf"), text);
  std::FILE* f = std::fopen(dir.File("t.bdf").c_str(), "rb");
  std::vector<std::string> out;
  while (const char* t = NextBdfToken(f)) out.emplace_back(t);
  std::fclose(f);
  return out;
}

using V = std::vector<std::string>;

}  // namespace

// Tab, comma, parentheses, hyphen, line breaks and a "#" after a token all separate tokens.
// Leading blanks are dropped and trailing ones kept, so "Desc (x)" gives "Desc " with its space. A
// "#" at the start of a line skips that line.
TEST(BdfTokens, FollowTheSeparatorRules) {
  const struct {
    const char* text;
    V tokens;
  } cases[] = {
      {"a.wav\t45\t52\t40\n", V{"a.wav", "45", "52", "40"}},
      {"a.wav 45 52 40\n", V{"a.wav 45 52 40"}},  // spaces belong to the token
      {"Two words, third\n", V{"Two words", "third"}},
      {"Desc (x) more\n", V{"Desc ", "x", "more"}},
      {"# a comment, with commas\nBDF\n#another\n", V{"BDF"}},
      {"file#word\n", V{"file", "word"}},           // "#" right after a token is no comment
      {"BDF\r\nSet one\r\n", V{"BDF", "Set one"}},  // CR LF reads as one line break
      {"  ,\t\n", V{}},
      {"a\tb", V{"a", "b"}},  // the end of the file ends the last token
      {"x-y\n", V{"x", "y"}},
  };
  // The input text is streamed on failure so the failing case can be told apart.
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

// Of the 300 letters only 255 come back, and the rest are dropped rather than read as a second
// token, so "b" is still the next token.
TEST(BdfTokens, ALongTokenIsCutToTheBuffer) {
  const V t = Tokens(std::string(300, 'a') + "\tb\n");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], std::string(255, 'a'));
  EXPECT_EQ(t[1], "b");
}

// Each test gets low.wav with four 16-bit samples and high.wav with two, written beside the set
// file.
class ReadBdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(dir.File("low.wav"), Pcm(Samples16({1, 2, 3, 4})));
    Write(dir.File("high.wav"), Pcm(Samples16({5, 6})));
  }
  // ReadBdf fills the shared g_bsSamples table, so it is emptied after each test to keep its
  // samples from reaching the next one.
  void TearDown() override { EmptyBdfSamples(); }
  int Read(const std::string& text) {
    Write(dir.File("set.bdf"), text);
    return ReadBdf(dir.File("set.bdf").c_str(), &set);
  }
  TempDir dir;
  // Starts as a non-null dummy, so a test can see that ReadBdf wrote the out-parameter:
  // g_bsSamples on success, nullptr on a bad file.
  BS_SAMPLE* set = reinterpret_cast<BS_SAMPLE*>(1);
};

TEST_F(ReadBdfTest, ReadsRecordsWithHighestBeforeLowest) {
  // Records follow the signature-and-description line, and tab and comma both separate the four
  // fields: name, pitch, highest, lowest.
  ASSERT_EQ(Read("BDF\tMy bells\n# samples\nlow.wav\t45\t52\t40\nhigh.wav,60,70,53x\n"), 0);
  EXPECT_EQ(set, g_bsSamples);
  EXPECT_EQ(g_bsSamples[0].nPitch, 45);
  EXPECT_EQ(g_bsSamples[0].nHighest, 52);
  EXPECT_EQ(g_bsSamples[0].nLowest, 40);
  // Four 16-bit samples give 4 × 2 = 8 bytes of data.
  EXPECT_EQ(g_bsSamples[0].dwDataLength, 8u);
  EXPECT_EQ(g_bsSamples[1].nLowest, 53);  // text after the number is ignored
  EXPECT_TRUE(g_bsSamples[1].pData);
  // The entry after the last loaded record has null pData, marking the end of the table.
  EXPECT_FALSE(g_bsSamples[2].pData);
}

TEST_F(ReadBdfTest, AnIncompleteLastRecordIsLeftOut) {
  // The high.wav record has only three of its four fields.
  ASSERT_EQ(Read("BDF\tx\nlow.wav\t45\t52\t40\nhigh.wav\t60\t70\n"), 0);
  EXPECT_TRUE(g_bsSamples[0].pData);
  EXPECT_FALSE(g_bsSamples[1].pData);
  // Without a final line break the last record is still complete.
  ASSERT_EQ(Read("BDF\tx\nlow.wav\t45\t52\t40"), 0);
  EXPECT_EQ(g_bsSamples[0].nLowest, 40);
}

TEST_F(ReadBdfTest, BadFilesGiveTheirCodes) {
  // A set with no record, a lowercase signature, an empty file, a signature without a description,
  // an absent path and a null path are each refused with BS_E_BAD_BDF.
  EXPECT_EQ(Read("BDF\tonly a description\n"), BS_E_BAD_BDF);
  EXPECT_EQ(set, nullptr);
  EXPECT_EQ(Read("bdf\tx\nlow.wav\t45\t52\t40\n"), BS_E_BAD_BDF);
  EXPECT_EQ(Read(""), BS_E_BAD_BDF);
  EXPECT_EQ(Read("BDF\n"), BS_E_BAD_BDF);
  EXPECT_EQ(ReadBdf(dir.File("absent.bdf").c_str(), &set), BS_E_BAD_BDF);
  EXPECT_EQ(ReadBdf(nullptr, &set), BS_E_BAD_BDF);
  // A missing sample stops the reading; the samples before it stay.
  EXPECT_EQ(Read("BDF\tx\nlow.wav\t45\t52\t40\nnone.wav\t60\t70\t53\n"), BS_E_BAD_WAV);
  EXPECT_TRUE(g_bsSamples[0].pData);
  EXPECT_FALSE(g_bsSamples[1].pData);
  // The file begins like a WAVE file but holds nothing valid after it.
  Write(dir.File("bad.wav"), "RIFF junk");
  EXPECT_EQ(Read("BDF\tx\nbad.wav\t45\t52\t40\n"), BS_E_BAD_WAV);
}

TEST_F(ReadBdfTest, SampleNamesMatchWhateverTheirCase) {
  // The set names LOW.WAV while the file on disk is low.wav.
  ASSERT_EQ(Read("BDF\tx\nLOW.WAV\t45\t52\t40\n"), 0);
  EXPECT_TRUE(g_bsSamples[0].pData);
}

class ScanBdfTest : public ::testing::Test {
 protected:
  void Valid(const std::string& name, const std::string& description) {
    // The set's sample x.wav is never written, and the scan still counts the set, so scanning does
    // not load samples.
    Write(dir.File(name), "BDF\t" + description + "\nx.wav\t1\t2\t3\n");
  }
  TempDir dir;
  RecordingPrompts prompts;
  BS_BDF_ENTRY* list = nullptr;
};

// Only .bdf names, in any case, that carry the signature and a description are listed, and the
// count of listed files is returned.
TEST_F(ScanBdfTest, ListsValidFilesSortedByName) {
  Valid("b.bdf", "Second");
  Valid("A.BDF", "First");
  Valid("c.bdf", std::string(150, 'd'));
  Write(dir.File("d.bdf"), "BDF\n");         // no description
  Write(dir.File("e.bdf"), "bdf\tx\n");      // no signature
  Write(dir.File("f.txt"), "BDF\tNot a bell set\n");
  ASSERT_EQ(ScanBdfFolder(dir.Path().c_str(), &list), 3);
  ASSERT_EQ(list, g_bsBdfList);
  EXPECT_STREQ(list[0].szDescription, "First");
  EXPECT_EQ(std::string(list[0].szPath), dir.Path() + "/A.BDF");
  EXPECT_STREQ(list[1].szDescription, "Second");
  // The 150-character description is cut to 99 characters.
  EXPECT_EQ(std::string(list[2].szDescription), std::string(99, 'd'));
  // An entry with an empty path ends the list.
  EXPECT_EQ(list[3].szPath[0], '\0');
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(ScanBdfTest, EmptyOrMissingFolders) {
  // An empty folder and an absent one both give zero entries and a null list. Only a null path is
  // an error.
  EXPECT_EQ(bs_list_bdfs(dir.Path().c_str(), &list), 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(bs_list_bdfs(dir.File("absent").c_str(), &list), 0);
  EXPECT_EQ(bs_list_bdfs(nullptr, &list), BS_E_BAD_DIR);
}

// The list holds 50 sets. The warning appears when a 51st must be dropped, and not when there are
// exactly 50.
TEST_F(ScanBdfTest, TooManyIsSaidOnlyWhenAFileIsLeftOut) {
  char name[16];
  for (int i = 0; i < 50; ++i) {
    std::snprintf(name, sizeof name, "s%02d.bdf", i);
    Valid(name, name);
  }
  EXPECT_EQ(ScanBdfFolder(dir.Path().c_str(), &list), 50);
  EXPECT_TRUE(prompts.Texts().empty());
  Valid("s50.bdf", "last");
  EXPECT_EQ(ScanBdfFolder(dir.Path().c_str(), &list), 50);
  ASSERT_EQ(prompts.Texts(), V{"Too many mcf files; excess ignored."});
  EXPECT_EQ(prompts.Requests()[0].icon, PromptIcon::Warning);
  EXPECT_EQ(prompts.Requests()[0].caption, kDefaultCaption);
  // The 50 kept are s00 to s49 by name, so s50 is the one left out.
  EXPECT_STREQ(list[49].szDescription, "s49.bdf");
}

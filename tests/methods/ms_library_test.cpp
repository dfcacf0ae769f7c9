/*
 * Tests the library reader. The index text is split into file names and descriptions. A library
 * file's name gives its class word, stage word, bell count and default calls, and a library file's
 * text gives the method lines after its heading. The name box model completes a typed prefix from
 * those lines. Parsing is tested on strings, and the Read functions are also checked to refuse a
 * folder and a missing file.
 */
#include "methods/ms_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/test_temp_dir.h"

namespace {

TEST(LibraryIndex, RowsCommentsAndTheEndMarker) {
  // Each line before the Zzz end marker makes one row, even a blank one or one without a tab, and
  // such a row has both fields empty. The line starting with ! is skipped, and nothing after Zzz
  // is read.
  const LibraryIndex index = ParseLibraryIndex(
      "! the libraries\r\nS8.txt\tSurprise Major\r\n\r\nP6.txt\tPlain Minor\r\n"
      "no tab here\nZzz\nT8.txt\tafter the end\n");
  ASSERT_EQ(index.files, (std::vector<std::string>{"S8.txt", "", "P6.txt", ""}));
  EXPECT_EQ(index.descriptions,
            (std::vector<std::string>{"Surprise Major", "", "Plain Minor", ""}));
  // With a count of 3, a row of -1 gives row 1, while row 2 is kept.
  EXPECT_EQ(DefaultLibraryRow(3, -1), 1);
  EXPECT_EQ(DefaultLibraryRow(3, 2), 2);
  // A line longer than the format's 99 characters is cut, and its rest is not a new row.
  const LibraryIndex longLine = ParseLibraryIndex("A.txt\t" + std::string(200, 'd') + "\nB.txt\tb");
  ASSERT_EQ(longLine.files.size(), 2u);
  // The description is what remains of the 99 characters after the six of A.txt and its tab: 93.
  EXPECT_EQ(longLine.descriptions[0].size(), 99u - 6u);
  EXPECT_EQ(longLine.files[1], "B.txt");
}

TEST(LibraryIndex, FileNamesGiveTheClassAndTheStage) {
  struct Case {
    const char* name;
    const char* classWord;
    const char* stageWord;
    int bells;
    bool defaultCalls;
  };
  const Case cases[] = {
      {"MsLib\\S8.txt", " Surprise", " Major", 8, true},
      {"Tp7.txt", " Treble Place", " Triples", 7, true},
      {"T12.txt", " Treble Bob", " Maximus", 12, true},
      {"D10.txt", " Delight", " Royal", 10, true},
      {"A6.txt", " Alliance", " Minor", 6, true},
      {"O6.txt", "", " Minor", 6, false},
      {"P3.txt", "", " Singles", 3, true},
      {"P22.txt", "", " Twenty-two", 22, true},
      {"P24.txt", "", "", 24, true},
      {"X25.txt", "", "", 25, true},
      {"P0012.txt", "", " Maximus", 12, true},  // the number starts at the first 1-9
      {"P99999999999999999999.txt", "", "", 25, true},  // never wrapped into range
      {"Plain.txt", "", "", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LibraryFileKind kind = KindOfLibraryFile(c.name);
    EXPECT_EQ(kind.classWord, c.classWord);
    EXPECT_EQ(kind.stageWord, c.stageWord);
    // Any count above 24 is compared as 25, so the 20-digit stage passes only if it stays above 24
    // instead of wrapping to a small or negative value.
    EXPECT_EQ(kind.bells > 24 ? 25 : kind.bells, c.bells);
    EXPECT_EQ(kind.defaultCalls, c.defaultCalls);
  }
}

TEST(LibraryFile, MethodLinesFollowTheHeadingUpToTheEndMarker) {
  // The first line is a heading and is skipped; the blank line before Zzz stays as an empty entry.
  EXPECT_EQ(ParseLibraryLines("Plain Minor\r\nPlainbob b &x16x16x16\r\n\r\nZzz\r\nAfter x\r\n"),
            (std::vector<std::string>{"Plainbob b &x16x16x16", ""}));
  EXPECT_TRUE(ParseLibraryLines("only a heading, no line end").empty());
  EXPECT_EQ(ParseLibraryLines("h\nA x\nB x").size(), 2u);  // no end marker: to the end
  const auto cut = ParseLibraryLines("h\nA " + std::string(600, '1') + "\nB x\n");
  ASSERT_EQ(cut.size(), 2u);
  // A method line is kept to 499 characters, and its remainder is dropped rather than read as
  // another line.
  EXPECT_EQ(cut[0].size(), 499u);
  // Only regular files are read.
  TempDir dir;
  EXPECT_FALSE(ReadLibraryLines(dir.Path()).has_value());
  EXPECT_FALSE(ReadLibraryIndex(dir.File("missing")).has_value());
  std::ofstream(dir.File("P6.txt")) << "h\nA x\n";
  EXPECT_EQ(ReadLibraryLines(dir.File("P6.txt"))->size(), 1u);
}

TEST(LibraryNameBox, TypingCompletesTheNameFromTheLibrary) {
  const std::vector<std::string> lines = {"Plainbob b &x16x16x16", "Little b &x16x14",
                                          "Plaxton b &x16", "Cambridge b &x36x14x12x36x14x56"};
  CGetMSLineModel model(&lines);
  // Typing "pla": the first line that begins with Pla.
  EXPECT_EQ(model.OnNameChange("pla", 3), "Plainbob");
  EXPECT_EQ(model.m_nSelStart, 3);
  EXPECT_EQ(model.m_strLine, lines[0]);
  // "plax" goes on from there.
  EXPECT_EQ(model.OnNameChange("Plaxinbob", 4), "Plaxton");
  EXPECT_EQ(model.m_nIndex, 2);
  // The five letters before the caret match no line, so the box shows them with the not-found note
  // and clears the chosen line.
  EXPECT_EQ(model.OnNameChange("Plaxqton", 5), "Plaxq : NOT FOUND!");
  EXPECT_TRUE(model.m_strLine.empty());
  // Deleting back searches again from the first line.
  EXPECT_EQ(model.OnNameChange("Pl", 2), "Plainbob");
  EXPECT_EQ(model.m_nIndex, 0);
  // The text the box shows itself changes nothing; the caret at 0 empties it.
  EXPECT_EQ(model.OnNameChange("Plainbob", 2), "Plainbob");
  EXPECT_EQ(model.OnNameChange("", 0), "");
  EXPECT_TRUE(model.m_strLine.empty());
  model.ChooseLine(3);
  EXPECT_EQ(model.m_strName, "Cambridge");
  EXPECT_EQ(model.m_strLine, lines[3]);
}

}  // namespace

/*
 * Checks the byte archive both ways. A CArchive made empty stores, and one made from a byte string
 * loads. Each test writes values, compares GetBytes with the exact bytes expected, then reads them
 * back. Cut or damaged input must end in a CArchiveException whose cause tells a short read from a
 * bad format, and using an archive in the wrong direction throws std::logic_error.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/byte_archive.h"

namespace {

// Each int is narrowed to a char holding its low 8 bits, so values above 0x7F, such as 0xFF, give
// that very byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

}  // namespace

TEST(ByteArchive, IntegersAreLittleEndian) {
  CArchive out;
  out.WriteByte(0xAB);
  out.WriteWord(0x1234);
  out.WriteDWord(0xDEADBEEF);
  out.WriteInt(-2);
  // The int -2 is four bytes of two's complement, FE FF FF FF, lowest first like every other
  // integer here.
  EXPECT_EQ(out.GetBytes(), Bytes({0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF}));
  CArchive in(out.GetBytes());
  EXPECT_EQ(in.ReadByte(), 0xAB);
  EXPECT_EQ(in.ReadWord(), 0x1234);
  EXPECT_EQ(in.ReadDWord(), 0xDEADBEEFu);
  EXPECT_EQ(in.ReadInt(), -2);
  EXPECT_TRUE(in.AtEnd());
}

TEST(ByteArchive, StringLengthEscapesAtEveryBoundary) {
  struct Case { std::size_t length; std::string prefix; };
  // Lengths up to 254 take one byte, and 255 escapes to FF plus a 16-bit length. From 65534 the
  // 16-bit field itself escapes as FF FF and a 32-bit length follows, so 70000 (0x11170) is
  // written 70 11 01 00.
  const Case cases[] = {
      {0, Bytes({0x00})},
      {254, Bytes({0xFE})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {65533, Bytes({0xFF, 0xFD, 0xFF})},
      {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},  // 0xFFFE marks wide text
      {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const auto& c : cases) {
    std::string text(c.length, '\xE9');  // a Windows-1252 byte, kept as it is
    if (!text.empty()) text[0] = 'A';
    CArchive out;
    out.WriteString(text);
    ASSERT_EQ(out.GetBytes().size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(out.GetBytes().substr(0, c.prefix.size()), c.prefix) << c.length;
    CArchive in(out.GetBytes());
    EXPECT_EQ(in.ReadString(), text) << c.length;
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(ByteArchive, CountEscape) {
  for (uint32_t count : {0u, 0xFFFEu, 0xFFFFu, 0x12345u}) {
    CArchive out;
    out.WriteCount(count);
    // A count below 0xFFFF takes two bytes, so 0xFFFE fits here unlike a string length; 0xFFFF and
    // above escape to FF FF plus four bytes.
    EXPECT_EQ(out.GetBytes().size(), count < 0xFFFF ? 2u : 6u);
    // The trailing x bytes give each count that much data after it, since a count larger than what
    // follows is refused.
    CArchive in(out.GetBytes() + std::string(count, 'x'));
    EXPECT_EQ(in.ReadCount(), count);
  }
}

TEST(ByteArchive, WideStringsBecomeWindows1252) {
  // "é€中" then an emoji as a surrogate pair: the euro sign has a byte, the rest become "?".
  const std::string file = Bytes({0xFF, 0xFE, 0xFF, 5, 0xE9, 0x00, 0xAC, 0x20, 0x2D, 0x4E,
                                  0x3D, 0xD8, 0x00, 0xDE});
  CArchive in(file);
  // The 5 counts UTF-16 units, and the surrogate pair takes two of them yet yields a single "?".
  EXPECT_EQ(in.ReadString(), "\xE9\x80??");
  EXPECT_TRUE(in.AtEnd());
}

TEST(ByteArchive, ShortOrDamagedDataIsAnErrorNeverAnOverread) {
  struct Case { const char* what; std::string bytes; int reads; CArchiveException::Cause cause; };
  // reads: 0 string, 1 dword, 2 count
  const Case cases[] = {
      {"empty", "", 0, CArchiveException::endOfFile},
      {"string shorter than its length", Bytes({5, 'a', 'b'}), 0, CArchiveException::endOfFile},
      {"16-bit escape cut", Bytes({0xFF, 0x10}), 0, CArchiveException::endOfFile},
      {"huge 32-bit length", Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}), 0,
       CArchiveException::endOfFile},
      {"64-bit length escape", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0,
       CArchiveException::badFormat},
      {"wide string cut in a character", Bytes({0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b'}), 0,
       CArchiveException::endOfFile},
      {"dword cut", Bytes({1, 2, 3}), 1, CArchiveException::endOfFile},
      {"count larger than the data", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 2,
       CArchiveException::endOfFile},
  };
  for (const auto& c : cases) {
    CArchive in(c.bytes);
    try {
      if (c.reads == 0) in.ReadString();
      if (c.reads == 1) in.ReadDWord();
      if (c.reads == 2) in.ReadCount();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.what;
    }
  }
}

TEST(ByteArchive, DirectionIsChecked) {
  CArchive out;
  EXPECT_TRUE(out.IsStoring());
  EXPECT_THROW(out.ReadByte(), std::logic_error);
  CArchive in(std::string("x"));
  EXPECT_TRUE(in.IsLoading());
  EXPECT_THROW(in.WriteByte(1), std::logic_error);
}

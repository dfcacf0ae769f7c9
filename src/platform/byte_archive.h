#pragma once
// The binary encoding of the method-collection files: little-endian integers, the classic
// length-prefixed strings and counts, no class tags and nothing around the data.
//
// A CArchive either stores (appends to a byte string) or loads (reads from one). Records
// serialise themselves with one function that asks IsStoring(). A load never reads past
// the end of its bytes: a short or damaged file raises CArchiveException, which the code
// that opened the file turns into the program's message.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class CArchiveException : public std::runtime_error {
 public:
  enum Cause {
    endOfFile = 1,  // the data ends before the record does
    badFormat = 2,  // a value no writer produces (a length escape, an out-of-range field)
  };
  CArchiveException(Cause cause, const std::string& what)
      : std::runtime_error(what), m_cause(cause) {}
  Cause m_cause;
};

class CArchive {
 public:
  // A storing archive, writing into memory (GetBytes()).
  CArchive();
  // A loading archive over a copy of bytes.
  explicit CArchive(std::string bytes);

  bool IsStoring() const { return m_storing; }
  bool IsLoading() const { return !m_storing; }

  // --- storing (a call on a loading archive throws std::logic_error)
  void WriteByte(uint8_t value);
  void WriteWord(uint16_t value);
  void WriteDWord(uint32_t value);
  void WriteInt(int32_t value) { WriteDWord(static_cast<uint32_t>(value)); }
  // Length prefix (1 byte below 255; 0xFF + 16 bits below 0xFFFE; else 0xFF, 0xFFFF + 32
  // bits), then the bytes, no terminator.
  void WriteString(std::string_view text);
  // 16 bits below 0xFFFF; else 0xFFFF + 32 bits.
  void WriteCount(uint32_t count);
  const std::string& GetBytes() const { return m_bytes; }

  // --- loading (a call on a storing archive throws std::logic_error)
  uint8_t ReadByte();
  uint16_t ReadWord();
  uint32_t ReadDWord();
  int32_t ReadInt() { return static_cast<int32_t>(ReadDWord()); }
  // Also accepts a wide string (0xFF, 0xFFFE before its length, which then counts 16-bit
  // characters), turned into Windows-1252 bytes with "?" for what that code page lacks.
  std::string ReadString();
  // A count that the remaining bytes cannot hold, at minItemBytes per item, is damage.
  uint32_t ReadCount(std::size_t minItemBytes = 1);
  std::size_t Remaining() const { return m_bytes.size() - m_pos; }
  bool AtEnd() const { return m_pos >= m_bytes.size(); }

 private:
  void RequireStoring() const;
  void Need(std::size_t n) const;  // throws endOfFile unless n bytes remain

  bool m_storing;
  std::string m_bytes;
  std::size_t m_pos = 0;
};

// Windows-1252 for one UTF-16 code unit, or '?' when the code page has no such character.
char WideToWindows1252(uint16_t wide);

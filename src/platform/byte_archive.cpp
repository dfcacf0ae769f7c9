/*
 * Implements CArchive's little-endian reading and writing over one byte string, and the UTF-16 to
 * Windows-1252 mapping that loaded wide strings need. Every read goes through Need, so a short
 * buffer throws CArchiveException before any byte is consumed. Every write goes through WriteByte
 * or RequireStoring, so using an archive in the wrong direction throws std::logic_error. Wider
 * integers are built from narrower ones, low part first.
 */
#include "platform/byte_archive.h"

#include <utility>

namespace {

// Unicode characters of Windows-1252's bytes 0x80..0x9F (0 where the code page has none).
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char WideToWindows1252(uint16_t wide) {
  // Code units below 0x80 and from 0xA0 to 0xFF have the same number in the code page; only
  // 0x80..0x9F differ.
  if (wide < 0x80 || (wide >= 0xA0 && wide <= 0xFF)) return static_cast<char>(wide);
  // The rest are looked up in the table: 0x20AC sits at index 0, so it becomes byte 0x80. Zero
  // entries are skipped so that they match nothing.
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] != 0 && kHighControls[i] == wide) return static_cast<char>(0x80 + i);
  return '?';
}

CArchive::CArchive() : m_storing(true) {}

CArchive::CArchive(std::string bytes) : m_storing(false), m_bytes(std::move(bytes)) {}

void CArchive::RequireStoring() const {
  if (!m_storing) throw std::logic_error("write to a loading archive");
}

void CArchive::Need(std::size_t n) const {
  if (m_storing) throw std::logic_error("read from a storing archive");
  if (n > Remaining()) throw CArchiveException(CArchiveException::endOfFile, "unexpected end of file");
}

void CArchive::WriteByte(uint8_t value) {
  RequireStoring();
  m_bytes.push_back(static_cast<char>(value));
}

void CArchive::WriteWord(uint16_t value) {
  WriteByte(static_cast<uint8_t>(value));
  WriteByte(static_cast<uint8_t>(value >> 8));
}

void CArchive::WriteDWord(uint32_t value) {
  WriteWord(static_cast<uint16_t>(value));
  WriteWord(static_cast<uint16_t>(value >> 16));
}

void CArchive::WriteString(std::string_view text) {
  const std::size_t n = text.size();
  if (n > 0xFFFFFFFEu) throw std::length_error("string too long for the archive");
  // Example: 300 bytes give FF, 2C 01, then the text. A 16-bit length of 0xFFFE is never written,
  // since ReadString takes it as the wide-string marker.
  if (n < 0xFF) {
    WriteByte(static_cast<uint8_t>(n));
  } else if (n < 0xFFFE) {
    WriteByte(0xFF);
    WriteWord(static_cast<uint16_t>(n));
  } else {
    WriteByte(0xFF);
    WriteWord(0xFFFF);
    WriteDWord(static_cast<uint32_t>(n));
  }
  RequireStoring();
  m_bytes.append(text);
}

void CArchive::WriteCount(uint32_t count) {
  // 0xFFFF is the escape, so a count of exactly 0xFFFF takes the long form.
  if (count < 0xFFFF) {
    WriteWord(static_cast<uint16_t>(count));
  } else {
    WriteWord(0xFFFF);
    WriteDWord(count);
  }
}

uint8_t CArchive::ReadByte() {
  Need(1);
  return static_cast<uint8_t>(m_bytes[m_pos++]);
}

uint16_t CArchive::ReadWord() {
  Need(2);
  uint16_t lo = ReadByte();
  // The low byte is read in its own statement so that it is always taken first.
  return static_cast<uint16_t>(lo | (ReadByte() << 8));
}

uint32_t CArchive::ReadDWord() {
  // Need(4) up front makes a DWord with only two bytes left throw before either half is consumed.
  Need(4);
  uint32_t lo = ReadWord();
  return lo | (static_cast<uint32_t>(ReadWord()) << 16);
}

std::string CArchive::ReadString() {
  bool wide = false;
  uint32_t length = ReadByte();
  if (length == 0xFF) {
    length = ReadWord();
    if (length == 0xFFFE) {  // a wide string: its length follows in the same encoding
      wide = true;
      length = ReadByte();
      if (length == 0xFF) length = ReadWord();
    }
    if (length == 0xFFFF) {
      length = ReadDWord();
      // Lengths of 4 GiB and more never come from a methods file.
      if (length == 0xFFFFFFFFu)
        throw CArchiveException(CArchiveException::badFormat, "string length out of range");
    }
  }
  // A wide string's byte count is twice its character count, and the whole of it is checked before
  // any unit is decoded.
  const std::size_t bytes = static_cast<std::size_t>(length) * (wide ? 2 : 1);
  Need(bytes);
  std::string text;
  if (!wide) {
    text.assign(m_bytes, m_pos, bytes);
    m_pos += bytes;
    return text;
  }
  text.reserve(length);
  bool afterHighSurrogate = false;
  for (uint32_t i = 0; i < length; ++i) {
    const uint16_t unit = ReadWord();
    // A surrogate pair is one character the code page lacks: one "?".
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // A low surrogate straight after a high one is dropped, because the high one has already given
    // "?". A lone surrogate of either kind gives its own "?".
    if (!(low && afterHighSurrogate)) text.push_back(WideToWindows1252(unit));
    afterHighSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
  }
  return text;
}

uint32_t CArchive::ReadCount(std::size_t minItemBytes) {
  uint32_t count = ReadWord();
  if (count == 0xFFFF) count = ReadDWord();
  // Example: a count of 10 at 4 bytes each with 30 bytes left throws, since 40 > 30. The product
  // is taken in 64 bits, and a minItemBytes of 0 turns the check off.
  if (minItemBytes > 0 && static_cast<uint64_t>(count) * minItemBytes > Remaining())
    throw CArchiveException(CArchiveException::endOfFile, "count larger than the data left");
  return count;
}

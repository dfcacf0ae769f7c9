/*
 * Reads and writes the .stk record as whitespace-separated text. Reading goes through StkScanner,
 * which yields one token at a time and rejects any token it cannot convert whole. ParseStkFile
 * reads the version, the slot count (1013 on) and the line styles (1014 only). It then hands the
 * rest to ParseStkBody, which reads the per-bell slots and passes on to ReadRowsAndBlows for rows,
 * blows, histograms and histMax. Only a fully parsed StkContents reaches CommitStk, which copies
 * it into CStrikingStats. WriteStkHeader followed by WriteStk emits the same order ParseStkFile
 * expects for version 1014, one value per CRLF line.
 */
#include "striking/stk_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/bell_chars.h"

namespace {

// The largest place a blow can sensibly stand at; anything beyond is damage, and would not
// survive the review's conversion to pixels.
constexpr float kMaxPlace = 1e6f;
constexpr int kCentreBin = 4;  // the bin of an error of 0

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Whitespace-separated values, read front to back once.
class StkScanner {
 public:
  explicit StkScanner(std::string_view text) : m_text(text) {}

  // from_chars does not accept a leading '+', so it is dropped first. A lone "+" becomes empty and
  // Whole rejects it. Token only succeeds on a non-empty token, so front() is always valid here.
  bool Int(int32_t& value) {
    std::string_view token;
    if (!Token(token)) return false;
    if (token.front() == '+') token.remove_prefix(1);
    return Whole(std::from_chars(token.data(), token.data() + token.size(), value), token);
  }
  bool Unsigned(uint32_t& value) {
    std::string_view token;
    if (!Token(token)) return false;
    if (token.front() == '+') token.remove_prefix(1);
    // After a lone "+" is stripped the token can be empty, and the emptiness test must come before
    // front() to avoid reading an empty view.
    if (token.empty() || token.front() == '-') return false;
    return Whole(std::from_chars(token.data(), token.data() + token.size(), value), token);
  }
  bool Float(float& value) {
    std::string_view token;
    if (!Token(token)) return false;
    if (token.front() == '+') token.remove_prefix(1);
    // chars_format::general also accepts "inf" and "nan", which is why the value is tested with
    // isfinite afterwards.
    if (!Whole(std::from_chars(token.data(), token.data() + token.size(), value,
                               std::chars_format::general),
               token))
      return false;
    return std::isfinite(value);
  }
  // One character standing alone.
  bool Char(char& value) {
    std::string_view token;
    if (!Token(token) || token.size() != 1) return false;
    value = token.front();
    return true;
  }
  // The offset just past the last token read; ParseStkFile uses it to hand the unread remainder to
  // ParseStkBody.
  std::size_t Pos() const { return m_pos; }
  // Trailing whitespace, including a final CRLF, is skipped, so only leftover tokens make the file
  // fail.
  bool AtEnd() {
    SkipSpace();
    return m_pos == m_text.size();
  }

 private:
  void SkipSpace() {
    while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) ++m_pos;
  }
  bool Token(std::string_view& token) {
    SkipSpace();
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && !IsSpace(m_text[m_pos])) ++m_pos;
    token = m_text.substr(start, m_pos - start);
    return !token.empty();
  }
  template <typename Result>
  static bool Whole(const Result& res, std::string_view token) {
    // The conversion must consume the whole token: "12x" fails on ptr, and a value too large for
    // the type fails on ec (result_out_of_range).
    return !token.empty() && res.ec == std::errc() && res.ptr == token.data() + token.size();
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
};

// Fields in file order are hand |error| sum, back |error| sum, hand sum, back sum, hand count,
// back count, and points (1014 only). With firstRead, `first` is a value the caller already
// consumed, taken as field 0.
bool ReadSlot(StkScanner& in, StkContents& out, int slot, bool withPoints, bool firstRead,
              int32_t first) {
  int32_t v[7];
  int i = 0;
  if (firstRead) v[i++] = first;
  for (; i < (withPoints ? 7 : 6); ++i)
    if (!in.Int(v[i])) return false;
  // Counts and sums of sizes never go below zero.
  if (v[0] < 0 || v[1] < 0 || v[4] < 0 || v[5] < 0) return false;
  out.handAbsErrSum[slot] = v[0];
  out.backAbsErrSum[slot] = v[1];
  out.handErrSum[slot] = v[2];
  out.backErrSum[slot] = v[3];
  out.handCount[slot] = v[4];
  out.backCount[slot] = v[5];
  if (withPoints) {
    // -1 is allowed, the same value older files get for "no points".
    if (v[6] < -1) return false;
    out.points[slot] = v[6];
  } else {
    out.points[slot] = -1;  // files of this age kept no points
  }
  return true;
}

// Zeroes a slot the file did not hold, so no earlier values in `out` survive into the record.
void ClearSlot(StkContents& out, int slot) {
  out.handAbsErrSum[slot] = out.backAbsErrSum[slot] = 0;
  out.handErrSum[slot] = out.backErrSum[slot] = 0;
  out.handCount[slot] = out.backCount[slot] = 0;
  out.points[slot] = 0;
}

// The body after the slot block, from the row count on.
bool ReadRowsAndBlows(StkScanner& in, StkContents& out, int32_t nRows) {
  const int version = out.version;
  int32_t nBlows = 0;
  int32_t nBells = 0;
  int32_t interval = 0;
  if (!in.Int(nBlows) || !in.Int(nBells) || !in.Int(interval)) return false;
  // nRows was read by the caller, so it is range-checked here together with the counts read above.
  if (nRows < 0 || nRows > MAX_STRIKING_ROWS || nBlows < 0 || nBlows > MAX_STRIKING_BLOWS ||
      nBells < 1 || nBells > 24)
    return false;
  out.nRows = nRows;
  out.nBlows = nBlows;
  out.nBells = nBells;
  out.nInterval = interval;

  out.rowStarts.clear();
  // Starting at -1 lets a first row begin at blow 0. Indices must rise strictly: 0, 6, 12 passes,
  // while 0, 6, 6 fails.
  int64_t previous = -1;
  for (int r = 0; r < nRows; ++r) {
    int32_t entry = 0;
    if (!in.Int(entry) || entry < 0) return false;
    // In version 1011 the handstroke flag is bit 0x4000; it is moved to ROW_HANDSTROKE before the
    // index is masked out.
    if (version == 1011 && (entry & 0x4000)) entry = (entry & ~0x4000) | ROW_HANDSTROKE;
    const int32_t index = entry & ROW_START_INDEX_MASK;
    // Rows start at blows of the record, each after the one before.
    if (index >= nBlows || index <= previous) return false;
    previous = index;
    out.rowStarts.push_back(entry);
  }

  out.blows.clear();
  for (int i = 0; i < nBlows; ++i) {
    CStrikingData blow;
    // Older files may hold a blow of no bell, which the review shows but nothing counts.
    if (!in.Char(blow.bell)) return false;
    if (!in.Float(blow.fplace) || std::fabs(blow.fplace) > kMaxPlace) return false;
    if (!in.Unsigned(blow.time)) return false;
    if (version == STK_VERSION) {
      if (!in.Int(blow.iplace) || blow.iplace < -1 || blow.iplace > 23) return false;
      if (!in.Int(blow.error)) return false;
      if (!in.Int(blow.stroke) || (blow.stroke != 0 && blow.stroke != 1)) return false;
      if (!in.Int(blow.type) || blow.type < 0 || blow.type >= BLOW_TYPE_COUNT) return false;
      // A blow of no bell comes only from an older file saved again, with no place or type;
      // any other is damage.
      if (BellIndex(blow.bell) < 0 && (blow.iplace != -1 || blow.type != BLOW_ANY)) return false;
    } else {
      // Older blows carry no place, error or type. Their stroke is filled in by the rebuild
      // further down.
      blow.iplace = -1;
      blow.error = 0;
      blow.type = BLOW_ANY;
    }
    out.blows.push_back(blow);
  }

  // For each of the 24 bells and each bin, the hand count comes before the back count. WriteStk
  // writes them in the same order.
  if (version == STK_VERSION) {
    for (int b = 0; b < 24; ++b) {
      for (int bin = 0; bin < STRIKE_HIST_BINS; ++bin) {
        if (!in.Int(out.handHist[b][bin]) || !in.Int(out.backHist[b][bin])) return false;
        if (out.handHist[b][bin] < 0 || out.backHist[b][bin] < 0) return false;
      }
    }
  } else {
    // Older files hold no strokes: each blow takes its row's, those before the first row the
    // other one. Every blow counts as on time, as its error of 0 says.
    std::fill_n(&out.handHist[0][0], 24 * STRIKE_HIST_BINS, 0);
    std::fill_n(&out.backHist[0][0], 24 * STRIKE_HIST_BINS, 0);
    int stroke = nRows > 0 && (out.rowStarts[0] & ROW_HANDSTROKE) ? 0 : 1;
    if (nRows == 0) stroke = 0;
    int row = 0;
    for (int i = 0; i < nBlows; ++i) {
      // Row starts rise strictly, so each is passed once and the rebuild stays linear in nBlows.
      while (row < nRows && (out.rowStarts[row] & ROW_START_INDEX_MASK) == i)
        stroke = (out.rowStarts[row++] & ROW_HANDSTROKE) ? 1 : 0;
      CStrikingData& blow = out.blows[i];
      blow.stroke = stroke;
      const int bell = BellIndex(blow.bell);
      if (bell >= 0) ++(stroke ? out.handHist : out.backHist)[bell][kCentreBin];
    }
  }
  // histMax comes last; anything after it makes AtEnd fail the whole file.
  if (!in.Int(out.histMax) || out.histMax < 0) return false;
  return in.AtEnd();
}

}  // namespace

bool ParseStkBody(std::string_view body, int version, int slots, StkContents& out) {
  if (version < STK_OLDEST_VERSION || version > STK_VERSION || slots < 0 || slots > STK_SLOTS)
    return false;
  out.version = version;
  out.slots = slots;
  const bool withPoints = version == STK_VERSION;
  StkScanner in(body);
  for (int s = 0; s < slots; ++s)
    if (!ReadSlot(in, out, s, withPoints, false, 0)) return false;

  int32_t nRows = 0;
  if (!in.Int(nRows)) return false;
  // Both `rest` and `wide` are copies, and StkScanner is just a view and a position. A failed
  // 24-slot attempt therefore leaves `in` and `out` where they were for the 22-slot reading below.
  // The 0 already read as nRows is passed back as slot 22's first field.
  if (version <= 1012 && slots == 22 && nRows == 0) {
    // Such files may hold 24 slots although their version implies 22: a 0 where the row count
    // should be is the first value of slot 22. A file that does not read that way is taken as
    // written, with no rows.
    StkScanner rest = in;
    StkContents wide = out;
    int32_t wideRows = 0;
    if (ReadSlot(rest, wide, 22, false, true, 0) && ReadSlot(rest, wide, 23, false, false, 0) &&
        rest.Int(wideRows) && ReadRowsAndBlows(rest, wide, wideRows)) {
      wide.slots = 24;
      out = std::move(wide);
      return true;
    }
  }
  // This also runs after a failed 24-slot attempt, because that attempt wrote only to `wide`.
  for (int s = slots; s < 24; ++s) ClearSlot(out, s);
  return ReadRowsAndBlows(in, out, nRows);
}

bool ParseStkFile(std::string_view text, StkContents& out) {
  StkScanner in(text);
  int32_t version = 0;
  if (!in.Int(version)) return false;
  // Stored before the range check so that a caller can report the version even when it is
  // rejected.
  out.version = version;
  if (version < STK_OLDEST_VERSION || version > STK_VERSION) return false;
  // Files before 1013 hold no slot count and are read as 22 slots.
  int32_t slots = 22;
  if (version >= 1013 && (!in.Int(slots) || slots < 0 || slots > STK_SLOTS)) return false;
  // Line styles exist only in 1014 files: one index and colour pair for each slot.
  if (version == STK_VERSION) {
    for (int s = 0; s < slots; ++s) {
      if (!in.Int(out.lineIndex[s]) || out.lineIndex[s] < -1 || out.lineIndex[s] > 23) return false;
      if (!in.Unsigned(out.lineColour[s])) return false;
    }
  }
  return ParseStkBody(text.substr(in.Pos()), version, slots, out);
}

void CommitStk(CStrikingStats& stats, const StkContents& c, StrikingLineStyles* styles) {
  stats.m_nLastLowndesBlow = -1;
  std::copy_n(c.handAbsErrSum, 24, stats.m_HandAbsErrSum);
  std::copy_n(c.backAbsErrSum, 24, stats.m_BackAbsErrSum);
  std::copy_n(c.handErrSum, 24, stats.m_HandErrSum);
  std::copy_n(c.backErrSum, 24, stats.m_BackErrSum);
  std::copy_n(c.handCount, 24, stats.m_HandCount);
  std::copy_n(c.backCount, 24, stats.m_BackCount);
  std::copy_n(c.points, 24, stats.m_Points);
  stats.m_nRows = c.nRows;
  stats.m_nBlows = c.nBlows;
  stats.m_nBells = c.nBells;
  stats.m_nInterval = c.nInterval;
  // The parser caps these counts at MAX_STRIKING_ROWS and MAX_STRIKING_BLOWS, which bounds how
  // much these copies write.
  std::copy(c.rowStarts.begin(), c.rowStarts.end(), stats.m_RowStart.begin());
  std::copy(c.blows.begin(), c.blows.end(), stats.m_Blows.begin());
  std::copy_n(&c.handHist[0][0], 24 * STRIKE_HIST_BINS, &stats.m_HandHist[0][0]);
  std::copy_n(&c.backHist[0][0], 24 * STRIKE_HIST_BINS, &stats.m_BackHist[0][0]);
  stats.m_nHistMax = c.histMax;
  // Stays 24 when no blow names a bell.
  int lowest = 24;
  for (const CStrikingData& blow : c.blows)
    if (BellIndex(blow.bell) >= 0) lowest = std::min(lowest, BellIndex(blow.bell));
  stats.m_nLowestBell = lowest;
  stats.m_bLive = false;
  stats.m_bSaved = true;
  // Only the first c.slots entries are replaced; the rest of *styles keeps its values.
  if (styles && c.version == STK_VERSION) {
    std::copy_n(c.lineIndex, c.slots, styles->index);
    std::copy_n(c.lineColour, c.slots, styles->colour);
  }
}

// 32 bytes holds any six-digit general form, including exponent and sign. Example: 0.1f is written
// as "0.1".
std::string FormatStkFloat(float value) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
  return std::string(buf, res.ptr);
}

namespace {
// Lines end in CRLF; the scanner treats both characters as separators.
void Line(std::string& out, long long value) {
  out += std::to_string(value);
  out += "\r\n";
}
}  // namespace

// Always declares 24 slots, which matches WriteStk writing all 24 bells.
void WriteStkHeader(std::string& out, const StrikingLineStyles& styles) {
  Line(out, STK_VERSION);
  Line(out, STK_SLOTS);
  for (int b = 0; b < 24; ++b) {
    Line(out, styles.index[b]);
    Line(out, styles.colour[b]);
  }
}

// The order matches what ParseStkBody reads for 1014: seven values per slot, then rows, blows
// (bell, fplace, time, iplace, error, stroke, type), the interleaved histograms and histMax.
void CStrikingStats::WriteStk(std::string& out) const {
  for (int b = 0; b < 24; ++b) {
    for (int value : {m_HandAbsErrSum[b], m_BackAbsErrSum[b], m_HandErrSum[b], m_BackErrSum[b],
                      m_HandCount[b], m_BackCount[b], m_Points[b]})
      Line(out, value);
  }
  for (int value : {m_nRows, m_nBlows, m_nBells, m_nInterval}) Line(out, value);
  for (int r = 0; r < m_nRows; ++r) Line(out, m_RowStart[r]);
  for (int i = 0; i < m_nBlows; ++i) {
    const CStrikingData& blow = m_Blows[i];
    out += blow.bell;
    out += "\r\n";
    out += FormatStkFloat(blow.fplace);
    out += "\r\n";
    // time is widened to long long, so values above INT32_MAX are written unsigned, as Unsigned
    // reads them back.
    Line(out, blow.time);
    for (int value : {blow.iplace, blow.error, blow.stroke, blow.type}) Line(out, value);
  }
  for (int b = 0; b < 24; ++b) {
    for (int bin = 0; bin < STRIKE_HIST_BINS; ++bin) {
      Line(out, m_HandHist[b][bin]);
      Line(out, m_BackHist[b][bin]);
    }
  }
  Line(out, m_nHistMax);
}

// No styles pointer is passed, so the line styles are left as they were.
bool CStrikingStats::ReadStk(std::string_view body, int version, int slots) {
  StkContents contents;
  if (!ParseStkBody(body, version, slots, contents)) return false;
  CommitStk(*this, contents, nullptr);
  return true;
}

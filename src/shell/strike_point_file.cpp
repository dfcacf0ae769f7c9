#include "shell/strike_point_file.h"

#include <algorithm>
#include <climits>

#include "options/options_picture_folders.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/regular_file.h"
#include "ringing/movement_params.h"

namespace {

// A Params.txt is a line of three numbers; anything larger is not one.
constexpr std::size_t kMaxParamsBytes = 64 * 1024;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One number as "%d" reads it: blanks skipped, a sign, then digits (saturating).
bool NextInt(std::string_view text, std::size_t& pos, int& value) {
  std::size_t p = pos;
  while (p < text.size() && IsSpace(text[p])) ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  if (p >= text.size() || text[p] < '0' || text[p] > '9') return false;
  long long v = 0;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
    v = std::min<long long>(v * 10 + (text[p] - '0'), static_cast<long long>(INT_MAX) + 1);
  value = static_cast<int>(std::clamp<long long>(negative ? -v : v, INT_MIN, INT_MAX));
  pos = p;
  return true;
}

}  // namespace

int ReadStrikePoint(const std::string& set) {
  if (!EnsureUserParams(set)) return -1;
  auto text = ReadRegularFile(UserParamsPath(set), kMaxParamsBytes);
  if (!text) return -1;
  std::size_t pos = 0;
  int first = 0, second = 0;
  if (!NextInt(*text, pos, first) || !NextInt(*text, pos, second)) return 0;
  return std::clamp(second, 0, 100);
}

std::optional<std::string> ReplaceStrikePoint(std::string_view text, int strikePoint) {
  std::size_t pos = 0;
  int first = 0, second = 0;
  if (!NextInt(text, pos, first) || !NextInt(text, pos, second)) return std::nullopt;
  // Parameters files are text files with CR LF line ends.
  return std::to_string(first) + "\r\n" + std::to_string(strikePoint) +
         std::string(text.substr(pos));
}

void WriteStrikePoint(const std::string& set, int strikePoint) {
  if (!IsSingleFolderName(set) || g_strUserDataDir.empty()) return;
  const std::string path = UserParamsPath(set);
  auto text = ReadRegularFile(path, kMaxParamsBytes);
  if (!text) return;
  auto replaced = ReplaceStrikePoint(*text, strikePoint);
  if (replaced && *replaced != *text) AtomicReplaceFile(path, *replaced);
}

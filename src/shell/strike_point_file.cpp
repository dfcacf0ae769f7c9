/*
 * Reads and rewrites the strike point held as the second number of a picture set's parameters
 * file. Reading ensures the user's copy exists first; writing changes only an existing copy. Both
 * parse with NextParamsNumber from the start of the text.
 */
#include "shell/strike_point_file.h"

#include <algorithm>

#include "options/options_picture_folders.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/regular_file.h"
#include "ringing/movement_params.h"

int ReadStrikePoint(const std::string& set) {
  // -1 when the user's copy cannot be made or read.
  if (!EnsureUserParams(set)) return -1;
  auto text = ReadRegularFile(UserParamsPath(set), kMaxParamsBytes);
  if (!text) return -1;
  std::size_t pos = 0;
  int first = 0, second = 0;
  // 0 when the text lacks two leading numbers; 408 clamps a stored value such as 150 down to 100.
  if (!NextParamsNumber(*text, pos, first) || !NextParamsNumber(*text, pos, second)) return 0;
  return std::clamp(second, 0, 100);
}

std::optional<std::string> ReplaceStrikePoint(std::string_view text, int strikePoint) {
  std::size_t pos = 0;
  int first = 0, second = 0;
  // pos is left after the second number, so substr(pos) keeps the rest of the file. The first
  // number is rewritten by to_string, so "03" comes back as "3".
  if (!NextParamsNumber(text, pos, first) || !NextParamsNumber(text, pos, second)) return std::nullopt;
  // Parameters files are text files with CR LF line ends.
  return std::to_string(first) + "\r\n" + std::to_string(strikePoint) +
         std::string(text.substr(pos));
}

void WriteStrikePoint(const std::string& set, int strikePoint) {
  // A name that is not a single folder name, or no user data folder, leaves everything untouched.
  if (!IsSingleFolderName(set) || g_strUserDataDir.empty()) return;
  const std::string path = UserParamsPath(set);
  auto text = ReadRegularFile(path, kMaxParamsBytes);
  if (!text) return;
  auto replaced = ReplaceStrikePoint(*text, strikePoint);
  // Text that comes out unchanged is not rewritten.
  if (replaced && *replaced != *text) AtomicReplaceFile(path, *replaced);
}

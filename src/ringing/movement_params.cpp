/*
 * Reads a picture set's Params.txt. The user's copy is made from the install folder's when it is
 * missing, then parsed one number at a time, each value brought into its range. The defaults are
 * used for a missing file and for missing numbers.
 */
#include "ringing/movement_params.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "options/options_picture_folders.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "ringing/picture_files.h"

namespace {

// These are the six characters isspace treats as white space in the C locale: space, tab, newline,
// vertical tab, form feed and carriage return.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool NextParamsNumber(std::string_view text, std::size_t& pos, int& value) {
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

MovementParams DefaultMovementParams(bool ropeSet) {
  return ropeSet ? MovementParams{70, 10} : MovementParams{100, 0};
}

MovementParams ParseMovementParams(std::string_view text, bool ropeSet) {
  MovementParams params = DefaultMovementParams(ropeSet);
  size_t pos = 0;
  int skipped = 0, strike = 0, settle = 0;
  // The first number is read only to step past it. Without both it and a strike point, the
  // defaults stand.
  if (!NextParamsNumber(text, pos, skipped) || !NextParamsNumber(text, pos, strike)) return params;
  const int top = ropeSet ? 95 : 100;
  // A strike point below 1 means the sound comes at once; 120 in a rope set becomes 95, and -3
  // becomes 0.
  params.nSoundDelayPercent = strike < 1 ? 0 : std::min(strike, top);
  if (!NextParamsNumber(text, pos, settle)) return params;
  const int bottom = ropeSet ? 5 : 0;
  // A settle of 2 in a rope set is raised to 5, and 40 is held at 20.
  params.nSettleFrames = std::clamp(settle, bottom, 20);
  return params;
}

std::string UserParamsPath(const std::string& set) {
  return JoinPath(g_strUserDataDir, "Bells/Pictures/" + set + "/Params.txt");
}

bool EnsureUserParams(const std::string& set) {
  if (!IsSingleFolderName(set) || g_strUserDataDir.empty()) return false;
  const std::string user = UserParamsPath(set);
  std::error_code ec;
  // symlink_status is used, so a link already in place counts as the user's copy and is not
  // replaced. An error gives an unknown status, which exists treats as absent, so the copy is
  // tried.
  if (std::filesystem::exists(std::filesystem::symlink_status(user, ec))) return true;
  auto source = ResolveUnder(g_strInstallDir.empty() ? "." : g_strInstallDir,
                             "Bells\\Pictures\\" + set + "\\Params.txt");
  if (!source) return false;
  auto bytes = ReadRegularFile(*source, kMaxParamsBytes);
  if (!bytes) return false;
  std::filesystem::create_directories(std::filesystem::path(user).parent_path(), ec);
  // If the folders cannot be made or the write fails, the user has no copy and ReadMovementParams
  // falls back to the defaults.
  return !ec && AtomicReplaceFile(user, *bytes);
}

MovementParams ReadMovementParams(const std::string& set, bool ropeSet) {
  if (!EnsureUserParams(set)) return DefaultMovementParams(ropeSet);
  auto text = ReadRegularFile(UserParamsPath(set), kMaxParamsBytes);
  return text ? ParseMovementParams(*text, ropeSet) : DefaultMovementParams(ropeSet);
}

#pragma once
// Params.txt of a picture set: three whole numbers separated by white space. The first is
// kept for the screen options; the second is the strike point (how much of a swing, in
// percent, a blow's sound waits for its picture), the third the settle frames at each end of a
// swing. The user's own copy is read, made from the install folder's on first use, so that the
// strike point the user sets is kept per user.

#include <cstddef>
#include <string>
#include <string_view>

// A Params.txt is a line of three numbers; anything larger is not one.
inline constexpr std::size_t kMaxParamsBytes = 64 * 1024;

// The next number of a Params.txt from `pos`, as "%d" reads it: white space skipped, a sign,
// then digits (saturating). On success `pos` moves past it; false where no number follows.
bool NextParamsNumber(std::string_view text, std::size_t& pos, int& value);

struct MovementParams {
  int nSoundDelayPercent = 100;
  int nSettleFrames = 0;
};

// The values without a file: a bell set sounds at the end of the swing and does not settle;
// ropes sound at 70 % and settle over 10 frames.
MovementParams DefaultMovementParams(bool ropeSet);

// The numbers of a Params.txt; those missing or not numbers keep the defaults, the rest are
// brought into range (strike point 0..100, 0..95 for ropes; settle 0..20, 5..20 for ropes).
MovementParams ParseMovementParams(std::string_view text, bool ropeSet);

// The user's copy of the set's Params.txt (native path).
std::string UserParamsPath(const std::string& set);
// Copies the install folder's Params.txt of the set into the user's folder when the user has
// none. True when the user's copy exists afterwards.
bool EnsureUserParams(const std::string& set);
// The set's parameters from the user's copy (made first when missing); the defaults when
// there is none or it cannot be read.
MovementParams ReadMovementParams(const std::string& set, bool ropeSet);

#pragma once
// The kinds of lead the change engine can ring. In composition text they are the letters
// b, s, x, y and p.

enum CallType : int {
  CALL_NONE = 0,
  CALL_BOB = 1,
  CALL_SINGLE = 2,
  CALL_X = 3,
  CALL_Y = 4,
  CALL_PLAIN = 5,
};

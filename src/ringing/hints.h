#pragma once
// The hints that the document, the views and the frame send through UpdateAllViews. The named
// hints lie below 0x800; place hints run 0x800..0x817 and bell hints 0x1000..0x1017.

enum : long {
  HINT_RINGING_STARTED = 1001,  // the rows are set up and ringing has started
  HINT_RINGING_STOPPED = 1002,
  HINT_NEW_ROW = 1003,  // sent by the bells view's stroke clock
  HINT_OPTIONS_CHANGED =
      1004,  // pHint 1: an option file was opened, or the pictures were set up anew
  HINT_COMPOSITION_CHOSEN = 1005,
  HINT_BELLS_CHANGED = 1006,
  HINT_SPEED_CHANGED = 1007,
  HINT_PAUSED = 1008,
  HINT_RESUMED = 1009,
  HINT_LAYOUT_CHANGED = 1010,
  HINT_START_ROW_CHANGED = 1011,
  HINT_BACK_IN_ROUNDS = 1012,
  HINT_METHOD_ADDED = 1013,   // pHint: MethodID of the last method added
  HINT_METHOD_EDITED = 1014,  // pHint: the edited CMethod
  HINT_METHOD_DELETED = 1015,
  HINT_COMPOSITION_ADDED = 1016,    // pHint: CompID
  HINT_COMPOSITION_EDITED = 1017,   // pHint: CompID
  HINT_COMPOSITION_DELETED = 1018,  // pHint: CompID
  HINT_SOUND_CHANGED = 1019,
  HINT_CHANGES_STARTED = 1020,   // Go took effect with this row
  HINT_RINGING_STARTING = 1021,  // before the rows are set up
  HINT_GO_TOGGLED = 1022,
  HINT_SELECTION_CHANGED = 1023,
  HINT_PERSON_TOOK_BELL = 1024,  // pHint: bell (0-based)
  HINT_PERSON_BELLS_CHANGED = 1025,
  HINT_CALL_CHANGES_DONE = 1026,
  HINT_METHOD_KEY = 1027,  // pHint: 0..7
  HINT_AUTO_START_CHANGED = 1028,
  HINT_PERSON_BELL_EXPIRED = 1029,  // pHint: bell (0-based)

  HINT_PLACE_STRUCK = 0x800,  // + place: the computer struck the bell at this place of the row
  HINT_BELL_STRUCK = 0x1000,  // + bell: a person's blow; pHint its GetTimeMs time, 0 = not measured
};

constexpr int kMaxHintBells = 24;

// The place of a place hint, or -1 for any other hint.
constexpr int PlaceOfHint(long lHint) {
  const long place = lHint - HINT_PLACE_STRUCK;
  return place >= 0 && place < kMaxHintBells ? static_cast<int>(place) : -1;
}

// The bell of a bell hint, or -1 for any other hint.
constexpr int BellOfHint(long lHint) {
  const long bell = lHint - HINT_BELL_STRUCK;
  return bell >= 0 && bell < kMaxHintBells ? static_cast<int>(bell) : -1;
}

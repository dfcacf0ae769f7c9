#pragma once
// Presses keys through the display server's test extension, as a keyboard would: the server
// stamps each key event with its own clock when it takes the press.

#include <cstdint>

class ServerKeyPresser {
 public:
  // Opens a connection of its own to the display the toolkit uses.
  explicit ServerKeyPresser(char key);
  ~ServerKeyPresser();
  ServerKeyPresser(const ServerKeyPresser&) = delete;
  ServerKeyPresser& operator=(const ServerKeyPresser&) = delete;

  // Whether the display takes made-up key presses.
  bool Ok() const { return m_code != 0; }

  // Presses and releases the key; returns once the server has taken both. Call it from one
  // thread at a time.
  void Tap();

 private:
  void* m_display = nullptr;
  unsigned m_code = 0;
};

// An input event's stamp (milliseconds of the monotonic clock, cut to 32 bits, as X servers stamp
// them) on the GetTimeMs() scale.
uint32_t ServerStampToTimeMs(uint32_t stamp);

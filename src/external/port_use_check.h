#pragma once
// The check that External Bells and External Switches make before they close: one line of a
// port may serve one input only, and a port is either a data port (a bell interface sending
// bytes) or a control port (switches and sensors on its modem lines), never both.

#include <array>
#include <string>

class CPortUseCheck {
 public:
  // Marks what a stored setting uses, without complaint.
  void Mark(int port, int signal);
  // Checks and marks an input of the dialog; false with the message when it clashes.
  bool Add(int port, int signal, std::string* message);

 private:
  enum class Kind { Unknown, Control, Data };
  bool Use(int port, int signal, std::string* message);
  std::array<Kind, 9> m_kind{};
  std::array<std::array<bool, 4>, 9> m_used{};
};

// The names of the signals 0..4, in the order of every dialog and port event.
extern const char* const g_strExtSignalNames[5];

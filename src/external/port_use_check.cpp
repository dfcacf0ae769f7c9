/*
 * Records, per port, whether it serves data or control lines and which of its four control lines
 * are taken, and refuses a second use of a line or a mix of kinds with a message. Mark and Add
 * both go through Use; Mark just drops the message.
 */
#include "external/port_use_check.h"

#include <cstdio>

const char* const g_strExtSignalNames[5] = {"RLSD", "DSR", "CTS", "RI", "Data"};

namespace {

constexpr int kDataSignal = 4;

std::string MixedUse(int port) {
  char text[96];
  std::snprintf(text, sizeof text, "Error: Options specify COM%d has both control and data signals.",
                port);
  return text;
}

std::string TwoUses(int port, int line) {
  char text[96];
  std::snprintf(text, sizeof text, "Error: Options specify two uses for COM%d signal ", port);
  const char* name = line == 0 ? "RLSD" : line == 1 ? "DSR" : line == 2 ? "CTS" : "RI";
  return std::string(text) + name;
}

}  // namespace

bool CPortUseCheck::Use(int port, int signal, std::string* message) {
  // Ports outside 1..8 are not checked and always accepted; slot 0 of m_kind and m_used stays
  // unused.
  if (port < 1 || port > 8) return true;
  auto& kind = m_kind[static_cast<std::size_t>(port)];
  if (signal == kDataSignal) {
    if (kind == Kind::Control) {
      if (message) *message = MixedUse(port);
      return false;
    }
    kind = Kind::Data;
    return true;
  }
  const std::size_t line = signal >= 0 && signal < 4 ? static_cast<std::size_t>(signal) : 3;
  bool& used = m_used[static_cast<std::size_t>(port)][line];
  if (used) {
    if (message) *message = TwoUses(port, static_cast<int>(line));
    return false;
  }
  used = true;
  if (kind == Kind::Data) {
    if (message) *message = MixedUse(port);
    return false;
  }
  kind = Kind::Control;
  return true;
}

void CPortUseCheck::Mark(int port, int signal) { Use(port, signal, nullptr); }

bool CPortUseCheck::Add(int port, int signal, std::string* message) {
  return Use(port, signal, message);
}

#pragma once
// Discover Ports: which of COM1..COM8 are there, and which of the free ones has a bell
// interface on it. A port that a monitor of the program holds is listed without being
// touched, so an interface already in use is not offered again; any other is listed when it
// can be opened, then closed again. An interface is known by its answer to the byte 0xFD: it
// sends 0xFD back.
//
// Each probe waits a bounded time for the answer, and a stop request ends the wait (and the
// discovery) at once, so a dialog can run the discovery on a worker thread with a Cancel
// button. Nothing here shows anything: the dialogs show the messages.

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>

inline constexpr const char* kPortDiscoveryCaption = "Port Discovery";
inline constexpr const char* kNoPortsFound = "No COM ports found.";
inline constexpr auto kMbiAnswerWait = std::chrono::milliseconds(500);

// Opens COM<com> for reading and writing, sends 0xFD at 2400 baud 8N1 with DTR on and waits
// up to `wait` for one byte: true when it is 0xFD. The port is always closed again, whether
// it answered, answered wrongly, or said nothing.
bool ProbeMBI(int com, std::stop_token stop = {}, std::chrono::milliseconds wait = kMbiAnswerWait);

struct PortDiscovery {
  std::string list;       // "COM1 COM3 ": the ports found, each followed by a blank
  int nMbis = 0;          // interfaces found
  int nLastMbi = 0;       // the port of the last one
  bool bStopped = false;  // cancelled before every port was looked at
};

// Looks at COM1..COM8. isRunning(com) tells whether a monitor of the program holds COM<com>;
// with `probe` false no port is probed (the switches dialog).
PortDiscovery DiscoverPorts(const std::function<bool(int com)>& isRunning, bool probe,
                            std::stop_token stop = {});

// What the user is told of a list: "No COM ports found." or "Found port(s) : COM1 COM3 ".
std::string DiscoveryMessage(const std::string& list);
// The question when exactly one interface was found: whether to wire the bells to it.
std::string ConfigureMbiQuestion(const PortDiscovery& found);

#pragma once
// Discover Ports: which of COM1..COM8 are there. A port that a monitor of the program holds is
// listed without being touched; any other is listed when it can be opened, then closed again.

#include <functional>
#include <string>

inline constexpr const char* kPortDiscoveryCaption = "Port Discovery";
inline constexpr const char* kNoPortsFound = "No COM ports found.";

// "COM1 COM3 " and so on; empty when none was found. `isRunning` takes the port number 1..8.
std::string ListComPorts(const std::function<bool(int)>& isRunning);
// What the user is told of the list.
std::string DiscoveryMessage(const std::string& list);

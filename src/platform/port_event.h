#pragma once
// WM_PORT_EVENT: how a port monitor thread tells the bells view of an input or of its own end.
// wParam is 0; lParam packs, from the low byte up:
//   bits 0-7    the port index 0..7 (0 = COM1)
//   bit 8       PORT_EVENT_INPUT: a control line changed, or a byte arrived
//   bit 9       PORT_EVENT_ENDED: the monitor thread has ended
//   bits 16-23  the line code (control port), the byte (data port) or the end code
//   bit 24      the line's new level on a control port, 1 = on (asserted)
// The receiver reads bits 8-15 as the kind (1 input, 2 ended).

#include <cstdint>

#include "platform/ui_poster.h"

constexpr uint32_t WM_PORT_EVENT = WM_USER + 21;

enum : uint32_t {
  PORT_EVENT_INPUT = 0x100,
  PORT_EVENT_ENDED = 0x200,
};

// Input signals, in the order every dialog lists them; 0..3 are the control lines.
enum PortSignal : int {
  PORT_LINE_RLSD = 0,
  PORT_LINE_DSR = 1,
  PORT_LINE_CTS = 2,
  PORT_LINE_RI = 3,
  PORT_SIGNAL_DATA = 4,
};

// Why a monitor ended.
enum PortEndCode : int {
  PORT_END_ABANDONED = 0,  // the port did not open, or reading it failed
  PORT_END_STOPPED = 1,    // it was asked to stop
};

// The kind read back from lParam (bits 8-15).
enum PortEventKind : int { PORT_KIND_INPUT = 1, PORT_KIND_ENDED = 2 };

constexpr intptr_t MakePortLineEvent(int port, int line, bool on) {
  return static_cast<intptr_t>((static_cast<uint32_t>(port) & 0xFF) | PORT_EVENT_INPUT |
                               ((static_cast<uint32_t>(line) & 0xFF) << 16) | (on ? 1u << 24 : 0u));
}
constexpr intptr_t MakePortByteEvent(int port, uint8_t byte) {
  return static_cast<intptr_t>((static_cast<uint32_t>(port) & 0xFF) | PORT_EVENT_INPUT |
                               (static_cast<uint32_t>(byte) << 16));
}
constexpr intptr_t MakePortEndedEvent(int port, int endCode) {
  return static_cast<intptr_t>((static_cast<uint32_t>(port) & 0xFF) | PORT_EVENT_ENDED |
                               ((static_cast<uint32_t>(endCode) & 0xFF) << 16));
}

constexpr int PortEventPort(intptr_t lParam) { return static_cast<int>(lParam & 0xFF); }
constexpr int PortEventKindOf(intptr_t lParam) { return static_cast<int>((lParam >> 8) & 0xFF); }
constexpr int PortEventValue(intptr_t lParam) { return static_cast<int>((lParam >> 16) & 0xFF); }
constexpr bool PortEventLevel(intptr_t lParam) { return ((lParam >> 24) & 1) != 0; }

/*
 * Pins the bit layout that the Make*Event helpers pack into a WM_PORT_EVENT lParam, and checks
 * that the PortEvent accessors read each field back out, so sender and receiver agree on one
 * layout.
 */
#include "platform/port_event.h"

#include <gtest/gtest.h>

TEST(PortEvent, LParamLayouts) {
  // From the low byte up, the expected values hold port, kind (1 for line and byte events, 2 for
  // ended ones), value and level; 0x01020102 is port 2, kind 1, value 2 and level 1.
  struct Case {
    intptr_t lParam;
    intptr_t expected;
  } cases[] = {
      {MakePortLineEvent(2, PORT_LINE_CTS, true), 0x01020102},  // CTS on, COM3
      {MakePortLineEvent(1, PORT_LINE_CTS, false), 0x00020101},
      {MakePortLineEvent(7, PORT_LINE_RLSD, true), 0x01000107},
      {MakePortLineEvent(0, PORT_LINE_RI, true), 0x01030100},
      {MakePortByteEvent(0, 'a'), 0x00610100},
      {MakePortByteEvent(5, 0x00), 0x00000105},
      {MakePortByteEvent(3, 0xFF), 0x00FF0103},
      {MakePortEndedEvent(4, PORT_END_STOPPED), 0x00010204},
      {MakePortEndedEvent(6, PORT_END_ABANDONED), 0x00000206},
  };
  // The expected value is streamed in hex so that a failure shows its byte fields directly.
  for (const Case& c : cases) EXPECT_EQ(c.lParam, c.expected) << std::hex << c.expected;
  EXPECT_EQ(WM_PORT_EVENT, 0x415u);
}

TEST(PortEvent, TheReceiverReadsBackEveryField) {
  const intptr_t line = MakePortLineEvent(2, PORT_LINE_DSR, true);
  EXPECT_EQ(PortEventPort(line), 2);
  EXPECT_EQ(PortEventKindOf(line), PORT_KIND_INPUT);
  EXPECT_EQ(PortEventValue(line), PORT_LINE_DSR);
  EXPECT_TRUE(PortEventLevel(line));
  const intptr_t byte = MakePortByteEvent(7, 0xE9);
  EXPECT_EQ(PortEventValue(byte), 0xE9);
  // A byte event leaves the top byte zero, so its level reads false even for a byte as high as
  // 0xE9.
  EXPECT_FALSE(PortEventLevel(byte));
  const intptr_t ended = MakePortEndedEvent(3, PORT_END_STOPPED);
  EXPECT_EQ(PortEventKindOf(ended), PORT_KIND_ENDED);
  EXPECT_EQ(PortEventValue(ended), PORT_END_STOPPED);
}

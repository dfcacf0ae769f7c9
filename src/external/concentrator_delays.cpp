// A Bagley concentrator applies the sensor delays itself: before its data port is monitored
// it is sent the delays of the bell rows wired to it, in one 13-byte message at 2400 baud.

#include <algorithm>

#include "external/ext_connections.h"
#include "options/options.h"
#include "platform/user_prompts.h"

namespace {
constexpr int kConcentratorRows = 12;  // bell rows 13 to 16 are never sent
constexpr uint8_t kMessageEnd = 0xFF;
constexpr uint32_t kWriteTimeoutMs = 2000;  // 13 bytes take about 55 ms at 2400 baud
}  // namespace

std::unique_ptr<ISerialPort> CExtConnections::OpenPortForWrite(int nPort) {
  for (;;) {
    std::unique_ptr<ISerialPort> port = CreateSerialPort();
    const int error = port->Open(nPort + 1, SerialAccess::Write);
    if (error == 0) return port;
    const std::string text = "Cannot open COM" + std::to_string(nPort + 1) + " for write (error " +
                             std::to_string(error) + "). Retry or Cancel?";
    if (ShowPrompt(text, PromptIcon::Error, PromptButtons::RetryCancel) != IDRETRY) return nullptr;
  }
}

std::array<uint8_t, kConcentratorMessageSize> CExtConnections::ConcentratorMessage(
    int nPort) const {
  std::array<uint8_t, kConcentratorMessageSize> message{};
  for (int i = 0; i < kConcentratorRows && m_pOptions != nullptr; ++i) {
    if (m_pOptions->GetExtBell(i).nPort != nPort + 1) continue;
    message[static_cast<std::size_t>(i)] =
        static_cast<uint8_t>(std::clamp(m_pOptions->GetSensorDelay(i), 0, 250));
  }
  message[kConcentratorMessageSize - 1] = kMessageEnd;
  return message;
}

bool CExtConnections::SendConcentratorDelays(int nPort) {
  if (m_pOptions == nullptr || m_pOptions->GetApplyDelays()) return true;
  const auto message = ConcentratorMessage(nPort);
  std::unique_ptr<ISerialPort> port = OpenPortForWrite(nPort);
  if (!port) return false;
  const bool sent = port->SetDataFormat() && port->SetDtr(true) &&
                    port->Write(message.data(), message.size(), kWriteTimeoutMs) == SerialResult::Ok;
  if (!sent) ShowPrompt("Error: cannot send delays to Bagley concentrator", PromptIcon::Error);
  port->Close();
  return true;
}

/*
 * Hands out the service that SetTimerService installed, or else one thread service made on first
 * use.
 */
#include "platform/timer_service.h"

#include <atomic>

#include "platform/thread_timer_service.h"

namespace {

std::atomic<ITimerService*> g_service{nullptr};

CThreadTimerService& ThreadService() {
  static CThreadTimerService service;
  return service;
}

}  // namespace

ITimerService& GetTimerService() {
  ITimerService* s = g_service.load(std::memory_order_acquire);
  return s ? *s : ThreadService();
}

void SetTimerService(ITimerService* service) {
  g_service.store(service, std::memory_order_release);
}

#include "platform/thread_alarm.h"

#include <signal.h>
#include <unistd.h>

#include <mutex>

namespace {

// How often a due alarm is repeated until the thread disarms it.
constexpr auto kRepeat = std::chrono::milliseconds(5);

// A real-time signal that nothing else in the program uses.
int AlarmSignal() { return SIGRTMIN + 5; }

void OnAlarm(int) {}

bool InstallHandler() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = OnAlarm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the blocked call must return
    return ::sigaction(AlarmSignal(), &action, nullptr) == 0;
  }();
  return installed;
}

timespec ToTimespec(std::chrono::nanoseconds ns) {
  if (ns < std::chrono::nanoseconds(1)) ns = std::chrono::nanoseconds(1);  // 0 would disarm
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(ns);
  return timespec{static_cast<time_t>(s.count()), static_cast<long>((ns - s).count())};
}

}  // namespace

ThreadAlarm::ThreadAlarm() {
  if (!InstallHandler()) return;
  // A thread starts with its creator's signal mask: one that blocked every signal would leave
  // the alarm pending for ever and the call it should end blocked.
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, AlarmSignal());
  if (::pthread_sigmask(SIG_UNBLOCK, &own, nullptr) != 0) return;
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = AlarmSignal();
  event._sigev_un._tid = ::gettid();  // sigev_notify_thread_id, which this C library does not name
  m_ready = ::timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0;
}

ThreadAlarm::~ThreadAlarm() {
  if (m_ready) ::timer_delete(m_timer);
}

void ThreadAlarm::Set(std::chrono::nanoseconds after) {
  itimerspec spec{};
  if (after.count() >= 0) {
    spec.it_value = ToTimespec(after);
    spec.it_interval = ToTimespec(kRepeat);
  }
  ::timer_settime(m_timer, 0, &spec, nullptr);
}

void ThreadAlarm::Arm(std::chrono::nanoseconds after) {
  if (!m_ready) return;
  std::lock_guard lock(m_mutex);
  m_armed = true;
  Set(after);
}

void ThreadAlarm::Disarm() {
  if (!m_ready) return;
  std::lock_guard lock(m_mutex);
  m_armed = false;
  Set(std::chrono::nanoseconds(-1));
}

void ThreadAlarm::Interrupt() {
  if (!m_ready) return;
  std::lock_guard lock(m_mutex);
  if (m_armed) Set(std::chrono::nanoseconds(0));
}

/*
 * Keeps a registry of MessageTarget objects by handle, guarded by one mutex, and delivers a
 * PostedMessage by looking its handle up there. GetUiPoster returns the poster set by SetUiPoster,
 * or a built-in QueuedUiPoster. That queue holds posts until TakeAll hands them over or DrainAll
 * delivers them in order. MarkUiThread records the UI thread for IsUiThread.
 */
#include "platform/ui_poster.h"

#include <atomic>
#include <thread>
#include <unordered_map>

namespace {

std::mutex g_targetsMutex;
std::unordered_map<WindowHandle, MessageTarget*>& Targets() {
  static std::unordered_map<WindowHandle, MessageTarget*> targets;
  return targets;
}
// Handle 0 is never given out.
WindowHandle g_nextHandle = 1;

std::atomic<IUiPoster*> g_poster{nullptr};

QueuedUiPoster& DefaultPoster() {
  static QueuedUiPoster poster;
  return poster;
}

std::mutex g_uiThreadMutex;
std::thread::id g_uiThread;

}  // namespace

MessageTarget::MessageTarget() {
  std::lock_guard lock(g_targetsMutex);
  m_handle = g_nextHandle++;
  // On wrap-around numbering starts again at 1, skipping 0.
  if (g_nextHandle == 0) g_nextHandle = 1;
  Targets()[m_handle] = this;
}

MessageTarget::~MessageTarget() {
  std::lock_guard lock(g_targetsMutex);
  Targets().erase(m_handle);
}

IUiPoster& GetUiPoster() {
  IUiPoster* p = g_poster.load(std::memory_order_acquire);
  // Until a non-null poster is set, posts go to the built-in queue.
  return p ? *p : DefaultPoster();
}

void SetUiPoster(IUiPoster* poster) { g_poster.store(poster, std::memory_order_release); }

bool DeliverPostedMessage(const PostedMessage& m) {
  MessageTarget* target = nullptr;
  {
    std::lock_guard lock(g_targetsMutex);
    auto it = Targets().find(m.target);
    if (it != Targets().end()) target = it->second;
  }
  // Targets are created and destroyed on the UI thread, which is the thread delivering,
  // so the target cannot go between the look-up and the call.
  if (!target) return false;
  target->OnPostedMessage(m.msg, m.wParam, m.lParam);
  return true;
}

void QueuedUiPoster::Post(WindowHandle target, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  std::lock_guard lock(m_mutex);
  m_queue.push_back(PostedMessage{target, msg, wParam, lParam});
}

std::vector<PostedMessage> QueuedUiPoster::TakeAll() {
  std::lock_guard lock(m_mutex);
  // Copy and clear happen under one lock, so each post lands either in the result or in the queue
  // afterwards.
  std::vector<PostedMessage> out(m_queue.begin(), m_queue.end());
  m_queue.clear();
  return out;
}

int QueuedUiPoster::DrainAll() {
  int count = 0;
  for (;;) {
    PostedMessage m;
    {
      // The lock is released before delivery, so a handler may post. What it posts is delivered in
      // this same call, which returns only on an empty queue.
      std::lock_guard lock(m_mutex);
      if (m_queue.empty()) return count;
      m = m_queue.front();
      m_queue.pop_front();
    }
    DeliverPostedMessage(m);
    ++count;
  }
}

std::size_t QueuedUiPoster::Size() const {
  std::lock_guard lock(m_mutex);
  return m_queue.size();
}

void MarkUiThread() {
  std::lock_guard lock(g_uiThreadMutex);
  g_uiThread = std::this_thread::get_id();
}

bool IsUiThread() {
  std::lock_guard lock(g_uiThreadMutex);
  // Before MarkUiThread is called, every thread counts as the UI thread.
  return g_uiThread == std::thread::id() || g_uiThread == std::this_thread::get_id();
}

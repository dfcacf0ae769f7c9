#pragma once
// Posting messages to windows on the UI thread from any thread.
//
// A window that receives posted messages registers as a MessageTarget and gets a handle
// (the stand-in for a window handle). Posts name the handle, not the object: a message
// posted to a target that has gone by the time it is delivered is dropped, never delivered
// to freed memory.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

using WindowHandle = uint32_t;  // 0 means "no window"

// The first number of the program's private messages (WM_USER + n).
constexpr uint32_t WM_USER = 0x0400;

class MessageTarget {
 public:
  MessageTarget();
  virtual ~MessageTarget();
  MessageTarget(const MessageTarget&) = delete;
  MessageTarget& operator=(const MessageTarget&) = delete;

  WindowHandle GetHandle() const { return m_handle; }
  // Called on the UI thread for each message posted to this target, in order of posting.
  virtual void OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;

 private:
  WindowHandle m_handle;
};

struct PostedMessage {
  WindowHandle target = 0;
  uint32_t msg = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

class IUiPoster {
 public:
  virtual ~IUiPoster() = default;
  // Thread-safe; never blocks for long; returns at once.
  virtual void Post(WindowHandle target, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
  // The same from the timer thread, the only thread that calls it. The program's poster
  // neither allocates nor locks here; others post as usual.
  virtual void PostFromTimer(WindowHandle target, uint32_t msg, uintptr_t wParam,
                             intptr_t lParam) {
    Post(target, msg, wParam, lParam);
  }
};

// The poster in use (a QueuedUiPoster until the program installs the wx one).
IUiPoster& GetUiPoster();
void SetUiPoster(IUiPoster* poster);  // nullptr restores the default queue
inline void PostUiMessage(WindowHandle target, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  GetUiPoster().Post(target, msg, wParam, lParam);
}

// Hands a message to its target if the target still exists; call on the UI thread.
// Returns false when the target has gone.
bool DeliverPostedMessage(const PostedMessage& m);

// A poster that queues messages until the owner drains them (tests, and the default).
class QueuedUiPoster : public IUiPoster {
 public:
  void Post(WindowHandle target, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  // Takes every queued message out without delivering it.
  std::vector<PostedMessage> TakeAll();
  // Delivers every queued message (and any posted while delivering) in order; returns the count.
  int DrainAll();
  std::size_t Size() const;

 private:
  mutable std::mutex m_mutex;
  std::deque<PostedMessage> m_queue;
};

// The UI thread is the thread that calls MarkUiThread() (start-up; tests may call it too).
void MarkUiThread();
bool IsUiThread();

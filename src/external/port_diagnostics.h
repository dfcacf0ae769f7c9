#pragma once
// The port diagnostics log: while the "Port Monitor" window is open, the port monitor threads
// add one line per input event, and the window shows them as they come. Each opening starts
// an empty log of at most 1500 lines; lines beyond that, and lines sent while the window is
// closed, are dropped.
//
// Threads: AddLine comes from the monitor threads; Open, Close and Flush from the UI thread.
// One lock guards the window, the counts and the lines. The window learns of new lines only
// through Flush (at idle time), and the lines it has been told of are never written again
// while it is open, so it reads them without the lock.

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The window that shows the log (a scrolling text-line window).
class IPortMonitorWindow {
 public:
  virtual ~IPortMonitorWindow() = default;
  // `count` more lines of the log are ready (UI thread).
  virtual void OnLinesAdded(int count) = 0;
};

// What the window is made with.
struct PortMonitorWindowSpec {
  std::string title = "Port Monitor";
  int left = 0, top = 0, right = 0, bottom = 0;  // in the parent's client area
  int childId = 999;
  // The font: fixed pitch, modern family, ANSI character set.
  std::string fontFace = "Elite";
  int fontHeight = 16;
  int fontWeight = 400;
  int lineHeight = 16;
  // The log's lines; the window shows as many as OnLinesAdded has told it of.
  const std::vector<std::string>* lines = nullptr;
};

// Makes the window over the bells view; supplied by the window layer.
class IPortMonitorWindowMaker {
 public:
  virtual ~IPortMonitorWindowMaker() = default;
  virtual std::unique_ptr<IPortMonitorWindow> Make(const PortMonitorWindowSpec& spec) = 0;
  // Gives the keyboard focus back to the bells view once the window has gone.
  virtual void FocusBellsView() = 0;
};
void SetPortMonitorWindowMaker(IPortMonitorWindowMaker* maker);  // nullptr: none (no window)

class CPortDiagnostics {
 public:
  static constexpr int kCapacity = 1500;

  CPortDiagnostics();
  ~CPortDiagnostics();
  CPortDiagnostics(const CPortDiagnostics&) = delete;
  CPortDiagnostics& operator=(const CPortDiagnostics&) = delete;

  // The window exists. Read without the lock, from any thread.
  bool IsOpen() const { return m_bOpen.load(std::memory_order_acquire); }
  // Opens the window over a parent client area of this size, with an empty log. False when
  // no window could be made. Opening an open log changes nothing.
  bool Open(int parentWidth, int parentHeight);
  void Close();
  // Tells the window how many lines came since the last call (UI thread, at idle time).
  void Flush();
  // Stores a line while the window is open (monitor threads).
  void AddLine(std::string text);

  // The window's place in a parent client area of this size: 100 by 210 pixels, centred, or
  // at the top left when the parent is smaller than 101 by 211.
  static void WindowRect(int parentWidth, int parentHeight, PortMonitorWindowSpec& spec);

  int StoredCount() const;  // lines stored since the window was opened

 private:
  mutable std::mutex m_lock;
  std::atomic<bool> m_bOpen{false};  // mirrors m_pWnd for readers without the lock
  int m_nPending = 0;
  const int m_nCapacity = kCapacity;
  int m_nStored = 0;
  std::vector<std::string> m_lines;
  std::unique_ptr<IPortMonitorWindow> m_pWnd;
};

extern CPortDiagnostics g_portDiagnostics;

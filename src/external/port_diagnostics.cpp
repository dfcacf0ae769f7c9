/*
 * Holds the lines of the port monitor window. Open builds the window through the maker registered
 * with SetPortMonitorWindowMaker and hands it the line store. AddLine stores lines while the
 * window is open, and Flush tells the window how many arrived since the last flush. m_lock guards
 * the window and the counts, while the atomic m_bOpen lets AddLine and Flush return early without
 * taking the lock.
 */
#include "external/port_diagnostics.h"

namespace {

std::atomic<IPortMonitorWindowMaker*> g_windowMaker{nullptr};

}  // namespace

void SetPortMonitorWindowMaker(IPortMonitorWindowMaker* maker) {
  g_windowMaker.store(maker, std::memory_order_release);
}

CPortDiagnostics::CPortDiagnostics() : m_lines(kCapacity) {}

CPortDiagnostics::~CPortDiagnostics() {
  std::lock_guard lock(m_lock);
  m_bOpen.store(false, std::memory_order_release);
  m_pWnd.reset();
}

void CPortDiagnostics::WindowRect(int parentWidth, int parentHeight, PortMonitorWindowSpec& spec) {
  // Centres a 100 by 210 box on the parent, using the top-left corner when the parent is too
  // small. For an 800 by 600 parent that gives 350, 195, 450, 405.
  if (parentWidth < 101 || parentHeight < 211) {
    spec.left = 0;
    spec.top = 0;
    spec.right = 100;
    spec.bottom = 210;
    return;
  }
  spec.left = parentWidth / 2 - 50;
  spec.top = parentHeight / 2 - 105;
  spec.right = parentWidth / 2 + 50;
  spec.bottom = parentHeight / 2 + 105;
}

bool CPortDiagnostics::Open(int parentWidth, int parentHeight) {
  IPortMonitorWindowMaker* maker = g_windowMaker.load(std::memory_order_acquire);
  std::lock_guard lock(m_lock);
  if (m_pWnd) return true;
  if (!maker) return false;
  // A new window starts with an empty list.
  m_nPending = 0;
  m_nStored = 0;
  PortMonitorWindowSpec spec;
  WindowRect(parentWidth, parentHeight, spec);
  spec.lines = &m_lines;
  m_pWnd = maker->Make(spec);
  m_bOpen.store(m_pWnd != nullptr, std::memory_order_release);
  return m_pWnd != nullptr;
}

void CPortDiagnostics::Close() {
  {
    std::lock_guard lock(m_lock);
    m_bOpen.store(false, std::memory_order_release);
    m_pWnd.reset();
  }
  // The maker is used after the lock is released, once the window is gone.
  if (IPortMonitorWindowMaker* maker = g_windowMaker.load(std::memory_order_acquire))
    maker->FocusBellsView();
}

void CPortDiagnostics::Flush() {
  if (!IsOpen()) return;
  std::lock_guard lock(m_lock);
  if (!m_pWnd || m_nPending == 0) return;
  m_pWnd->OnLinesAdded(m_nPending);
  m_nPending = 0;
}

void CPortDiagnostics::AddLine(std::string text) {
  if (!IsOpen()) return;
  std::lock_guard lock(m_lock);
  // When the store is full, later lines are dropped until the next Open resets the counts.
  if (!m_pWnd || m_nStored >= m_nCapacity) return;
  m_lines[static_cast<std::size_t>(m_nStored)] = std::move(text);
  ++m_nStored;
  ++m_nPending;
}

int CPortDiagnostics::StoredCount() const {
  std::lock_guard lock(m_lock);
  return m_nStored;
}

/*
 * Keeps a singly linked list threaded through a fixed array indexed by bell, sorted by due time. A
 * due of 0 marks a bell as not queued, which is why Insert raises 0 to 1.
 */
#include "ringing/movie_queue.h"

namespace {
// a is later than b on the wrapping millisecond clock.
bool Later(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }
}  // namespace

CMovieQ::CMovieQ() { Clear(); }

void CMovieQ::Clear() {
  for (Node& node : m_nodes) node = Node{};
  m_nHead = -1;
}

void CMovieQ::Remove(int bell) {
  if (!InRange(bell) || m_nodes[bell].due == 0) return;
  // The loop walks the links by pointer, so unlinking the head and unlinking an inner node take
  // the same step.
  for (int* link = &m_nHead; *link >= 0; link = &m_nodes[*link].next) {
    if (*link == bell) {
      *link = m_nodes[bell].next;
      break;
    }
  }
  m_nodes[bell] = Node{};
}

void CMovieQ::Insert(int bell, uint32_t due) {
  if (!InRange(bell)) return;
  Remove(bell);
  if (due == 0) due = 1;
  int* link = &m_nHead;
  while (*link >= 0 && !Later(m_nodes[*link].due, due)) link = &m_nodes[*link].next;
  m_nodes[bell].due = due;
  m_nodes[bell].next = *link;
  *link = bell;
}

int CMovieQ::PopDue(uint32_t now) {
  if (m_nHead < 0 || !Later(now, m_nodes[m_nHead].due)) return -1;
  const int bell = m_nHead;
  m_nHead = m_nodes[bell].next;
  m_nodes[bell] = Node{};
  return bell;
}

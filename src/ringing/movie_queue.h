#pragma once
// The bells whose next swing frame is waiting, in the order their frames fall due. One node
// per bell for good, so queuing a frame never allocates; times are GetTimeMs() values and are
// compared so that the clock's wrap does not reorder them.

#include <cstdint>

class CMovieQ {
 public:
  static constexpr int kBells = 24;

  CMovieQ();
  // Empties the queue.
  void Clear();
  // Queues the bell's next frame at `due` (0 is taken as 1), moving it when already queued;
  // it goes after every bell due no later, so equal times keep the order they came in.
  void Insert(int bell, uint32_t due);
  // The bell at the head when its frame was due strictly before now (removed), else -1.
  int PopDue(uint32_t now);
  void Remove(int bell);
  bool IsNotEmpty() const { return m_nHead >= 0; }
  uint32_t DueOf(int bell) const { return InRange(bell) ? m_nodes[bell].due : 0; }

 private:
  struct Node {
    uint32_t due = 0;  // 0: not queued
    int next = -1;
  };
  static bool InRange(int bell) { return bell >= 0 && bell < kBells; }
  Node m_nodes[kBells];
  int m_nHead = -1;
};

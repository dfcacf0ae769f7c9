#pragma once
// A fixed-size queue from one producer thread to one consumer thread that never locks and
// never allocates after construction (the audio callback reads commands from one).

#include <atomic>
#include <cstddef>
#include <memory>

template <typename T>
class SpscQueue {
 public:
  explicit SpscQueue(size_t capacity) : m_size(capacity + 1), m_items(new T[capacity + 1]) {}

  // Producer side. False when the queue is full.
  bool Push(const T& item) {
    const size_t tail = m_tail.load(std::memory_order_relaxed);
    const size_t next = (tail + 1) % m_size;
    if (next == m_head.load(std::memory_order_acquire)) return false;
    m_items[tail] = item;
    m_tail.store(next, std::memory_order_release);
    return true;
  }

  // Consumer side. False when the queue is empty.
  bool Pop(T* item) {
    const size_t head = m_head.load(std::memory_order_relaxed);
    if (head == m_tail.load(std::memory_order_acquire)) return false;
    *item = m_items[head];
    m_head.store((head + 1) % m_size, std::memory_order_release);
    return true;
  }

 private:
  const size_t m_size;
  std::unique_ptr<T[]> m_items;
  alignas(64) std::atomic<size_t> m_head{0};
  alignas(64) std::atomic<size_t> m_tail{0};
};

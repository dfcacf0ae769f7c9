#pragma once
// Counts the allocations each thread makes, for tests that show a thread allocates nothing. It
// replaces the global operator new and delete, so only one file of a test program includes it.

#include <cstdlib>
#include <new>

inline thread_local int t_allocations = 0;

void* operator new(std::size_t size) {
  ++t_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

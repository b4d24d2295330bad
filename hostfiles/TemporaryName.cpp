#include "TemporaryName.h"

#include <atomic>
#include <random>

namespace tarvex {

std::uint64_t TemporaryNameRandom() {
  static std::atomic<std::uint64_t> state{std::random_device{}() ^
                                          (std::uint64_t{std::random_device{}()} << 32)};
  // splitmix64 over a counter: distinct endings, cheap to make.
  std::uint64_t z = state.fetch_add(0x9E3779B97F4A7C15, std::memory_order_relaxed);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

}  // namespace tarvex

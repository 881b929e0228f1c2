// Memory primitives for the WebAssembly build. The prebuilt C library copies
// and compares in portable loops; with bulk memory the engine's own copy and
// fill take over for longer runs.
#include <cstddef>
#include <cstdint>

#ifndef __wasm_bulk_memory__
#error "needs -mbulk-memory: without it the builtins below would call themselves"
#endif

extern "C" {

void* memcpy(void* __restrict dst, const void* __restrict src, std::size_t n) {
  if (n >= 32) {
    __builtin_memcpy(dst, src, n);  // memory.copy
    return dst;
  }
  auto* d = static_cast<unsigned char*>(dst);
  const auto* s = static_cast<const unsigned char*>(src);
  for (; n >= 8; n -= 8, d += 8, s += 8) {
    uint64_t w;
    __builtin_memcpy(&w, s, 8);
    __builtin_memcpy(d, &w, 8);
  }
  while (n--) *d++ = *s++;
  return dst;
}

void* memmove(void* dst, const void* src, std::size_t n) {
  __builtin_memmove(dst, src, n);  // memory.copy handles overlap
  return dst;
}

void* memset(void* dst, int c, std::size_t n) {
  __builtin_memset(dst, c, n);  // memory.fill
  return dst;
}

int memcmp(const void* a, const void* b, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  for (; n >= 8; n -= 8, p += 8, q += 8) {
    uint64_t x, y;
    __builtin_memcpy(&x, p, 8);
    __builtin_memcpy(&y, q, 8);
    if (x != y) break;
  }
  for (; n; --n, ++p, ++q)
    if (*p != *q) return *p - *q;
  return 0;
}
}

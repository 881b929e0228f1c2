#include "engine/number_text.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

namespace {
__extension__ typedef unsigned __int128 Wide;  // m * 10^d needs up to 73 bits
}  // namespace

void appendPlainNumber(std::string& out, double x) {
  if (std::isnan(x)) return void(out += "NaN");
  if (std::isinf(x)) return void(out += x < 0 ? "-Infinity" : "Infinity");
  if (x == 0) return void(out += '0');  // also -0
  if (x < 0) {
    out += '-';
    x = -x;
  }
  // Whole numbers below 2^53 (most coordinates, every slider position) are
  // their own shortest form.
  if (x < 9007199254740992.0 && x == std::floor(x)) {
    char digits[20];
    int len = 0;
    for (uint64_t n = static_cast<uint64_t>(x); n != 0; n /= 10)
      digits[len++] = static_cast<char>('0' + n % 10);
    while (len > 0) out += digits[--len];
    return;
  }
  // Shortest round-trip digits and the decimal exponent, then JavaScript's layout.
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  const char* e = static_cast<const char*>(std::memchr(buf, 'e', static_cast<size_t>(r.ptr - buf)));
  std::string digits;
  for (const char* p = buf; p < e; ++p)
    if (*p != '.') digits += *p;
  int exp10 = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp10);
  const int k = static_cast<int>(digits.size());
  const int n = exp10 + 1;  // position of the decimal point relative to the digits
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out.append(digits, 0, static_cast<size_t>(n));
    out += '.';
    out.append(digits, static_cast<size_t>(n), std::string::npos);
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    out += 'e';
    out += n - 1 < 0 ? '-' : '+';
    out += std::to_string(std::abs(n - 1));
  }
}

std::string plainNumber(double x) {
  std::string s;
  appendPlainNumber(s, x);
  return s;
}

namespace {

// n / 10^d with d decimals and at least one digit before the point, after
// the sign if negative, in one append.
template <typename U>
void appendScaled(std::string& out, bool negative, U n, int d) {
  char text[48];
  char* const end = text + sizeof text;
  char* p = end;
  int k = 0;  // digits written, from the right
  for (; n > 0xFFFFFFFF; n /= 10) {
    *--p = static_cast<char>('0' + static_cast<int>(n % 10));
    if (++k == d) *--p = '.';
  }
  // Most numbers shown fit in 32 bits. The compiler leaves a division by a
  // constant to the WebAssembly engine, which divides; the product with the
  // reciprocal (exact for every 32-bit value) is several times faster.
  auto n32 = static_cast<uint32_t>(n);
  do {
    const auto q = static_cast<uint32_t>((uint64_t{n32} * 0xCCCCCCCDu) >> 35);
    *--p = static_cast<char>('0' + (n32 - 10 * q));
    n32 = q;
    if (++k == d) *--p = '.';
  } while (n32 != 0 || k <= d);
  if (negative) *--p = '-';
  out.append(p, static_cast<std::size_t>(end - p));
}

// m * 10^d
template <typename U>
U times10(U m, int d) {
  for (int i = 0; i < d; ++i) m *= 10;
  return m;
}

// The integer nearest to n / 2^shift (shift >= 1, n below 2^(bits - 1)), a
// tie rounded up.
template <typename U>
U roundedShift(U n, int shift) {
  if (shift >= static_cast<int>(sizeof(U) * 8)) return 0;  // below one half
  const U rest = n & ((U{1} << shift) - 1);
  return (n >> shift) + (rest >= (U{1} << (shift - 1)) ? 1 : 0);
}

// The decimal digits of the whole number m * 2^e, e >= 0 (up to 309 digits):
// m in base 10^9, doubled e times, 29 doublings at a step.
void appendWholeNumber(std::string& out, uint64_t m, int e) {
  constexpr uint32_t kBase = 1000000000;
  std::vector<uint32_t> chunks;  // least significant first
  do {
    chunks.push_back(static_cast<uint32_t>(m % kBase));
    m /= kBase;
  } while (m != 0);
  while (e > 0) {
    const int step = std::min(e, 29);
    uint64_t carry = 0;
    for (uint32_t& c : chunks) {
      const uint64_t v = (uint64_t{c} << step) + carry;
      c = static_cast<uint32_t>(v % kBase);
      carry = v / kBase;
    }
    for (; carry != 0; carry /= kBase) chunks.push_back(static_cast<uint32_t>(carry % kBase));
    e -= step;
  }
  out += std::to_string(chunks.back());
  for (std::size_t i = chunks.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(chunks[i]);
    out.append(9 - part.size(), '0');
    out += part;
  }
}

}  // namespace

void appendFixedDecimals(std::string& out, double x, int d) {
  const double a = std::fabs(x);
  const bool negative = std::signbit(x) && x != 0;
  // |x| = m * 2^e with m odd, exactly. The digits are those of the integer
  // nearest to m * 10^d * 2^e, rounded with integers: exact, and a tie (which
  // to_chars would send to the even neighbour) goes up, away from zero.
  const auto bits = std::bit_cast<uint64_t>(a);
  const int biased = static_cast<int>(bits >> 52);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int e = -1074;  // subnormals
  if (biased != 0) {
    m |= uint64_t{1} << 52;
    e = biased - 1075;
  }
  if (m != 0) {
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
  }
  if (biased == 2047) return appendPlainNumber(out, x);  // not finite: as the browser writes it
  if (e >= 0) {
    // A whole number. With up to three decimals its scaled value fits in 64
    // bits while it stays below 2^53 or so; larger ones get their exact digits.
    if (d <= 3 && e <= 63 - 10 - static_cast<int>(std::bit_width(m)))
      return appendScaled(out, negative, times10(m, d) << e, d);
    if (negative) out += '-';
    appendWholeNumber(out, m, e);
    if (d > 0) {
      out += '.';
      out.append(static_cast<std::size_t>(d), '0');
    }
    return;
  }
  // Up to three decimals m * 10^d fits in 64 bits (m < 2^53, 10^3 < 2^10):
  // the common case, every coordinate and every number shown. More decimals
  // (up to six) fit in 128.
  if (d <= 3) return appendScaled(out, negative, roundedShift(times10(m, d), -e), d);
  appendScaled(out, negative, roundedShift(times10(Wide{m}, d), -e), d);
}

std::string fixedDecimals(double x, int d) {
  std::string s;
  appendFixedDecimals(s, x, d);
  return s;
}

#include "engine/number_text.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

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

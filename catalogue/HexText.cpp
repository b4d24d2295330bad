#include "HexText.h"

#include <cstdio>

namespace tarvex {

std::string HexDigits(std::uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

std::string AcornHex(std::uint64_t value) { return "&" + HexDigits(value); }

}  // namespace tarvex

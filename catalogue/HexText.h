// Numbers in hexadecimal, as the reports write them.
#pragma once

#include <cstdint>
#include <string>

namespace tarvex {

// value in capital hex digits, padded with zeros to at least digits of them.
std::string HexDigits(std::uint64_t value, int digits = 1);

// value as Acorn writes hexadecimal: "&1F".
std::string AcornHex(std::uint64_t value);

}  // namespace tarvex

// The hex dump view: 16 bytes a row, each row
//   AAAAAAAA  XX XX XX ... XX  ................
// with the address of its first byte in eight upper-case hexadecimal
// digits, the bytes in upper-case hexadecimal, and the printable ASCII
// characters beside them ('.' for any other byte). A short last row is
// padded so that its characters line up with the rows above.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tarvex {

inline constexpr std::size_t kHexRowBytes = 16;
// The length of a row, without its line end.
inline constexpr std::size_t kHexRowLength = 8 + 2 + 3 * kHexRowBytes + 1 + kHexRowBytes;

// One row for up to kHexRowBytes bytes (more are left out) at address.
std::string FormatHexRow(std::span<const std::uint8_t> row, std::uint32_t address);

// Every row of bytes, each ended by '\n'; the first byte lies at
// firstAddress (an entry's load address, or 0) and addresses count on from
// there, wrapping around past 0xFFFFFFFF.
std::string FormatHexDump(std::span<const std::uint8_t> bytes, std::uint32_t firstAddress);

// The address a file's dump and listing count from: its load address, or 0
// where RISC OS keeps a file type and date in the load address's place.
std::uint32_t DumpStartAddress(std::uint32_t loadAddress);

}  // namespace tarvex

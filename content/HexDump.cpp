#include "HexDump.h"

#include <algorithm>

#include "NumberText.h"
#include "VisibleText.h"

namespace tarvex {

namespace {

void AppendRow(std::string& out, std::span<const std::uint8_t> row, std::uint32_t address) {
  row = row.first(std::min(row.size(), kHexRowBytes));
  AppendHex(out, address, 8);
  out += ' ';
  for (const std::uint8_t byte : row) {
    out += ' ';
    AppendHex(out, byte, 2);
  }
  out.append(3 * (kHexRowBytes - row.size()) + 2, ' ');
  for (const std::uint8_t byte : row) out += IsPrintableAscii(byte) ? static_cast<char>(byte) : '.';
}

}  // namespace

std::string FormatHexRow(std::span<const std::uint8_t> row, std::uint32_t address) {
  std::string out;
  out.reserve(kHexRowLength);
  AppendRow(out, row, address);
  return out;
}

std::string FormatHexDump(std::span<const std::uint8_t> bytes, std::uint32_t firstAddress) {
  std::string out;
  out.reserve((bytes.size() / kHexRowBytes + 1) * (kHexRowLength + 1));
  for (std::size_t offset = 0; offset < bytes.size(); offset += kHexRowBytes) {
    AppendRow(out, bytes.subspan(offset), firstAddress + static_cast<std::uint32_t>(offset));
    out += '\n';
  }
  return out;
}

std::uint32_t DumpStartAddress(std::uint32_t loadAddress) {
  constexpr std::uint32_t kTypedLoadMask = 0xFFF00000;
  return (loadAddress & kTypedLoadMask) == kTypedLoadMask ? 0 : loadAddress;
}

}  // namespace tarvex

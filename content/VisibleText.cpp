#include "VisibleText.h"

#include "NumberText.h"
#include "Utf8.h"

namespace tarvex {

namespace {

constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;
constexpr std::uint8_t kDelete = 0x7F;

}  // namespace

void AppendMarker(std::string& out, std::uint8_t byte) {
  if (byte < 0x20) {
    AppendUtf8(out, kControlPictures + byte);
  } else if (byte == kDelete) {
    AppendUtf8(out, kDeletePicture);
  } else if (IsPrintableAscii(byte)) {
    out += static_cast<char>(byte);
  } else {
    out += "\u27E8";
    AppendHex(out, byte, 2);
    out += "\u27E9";
  }
}

void AppendVisibleText(std::string& out, std::string_view raw) {
  // Runs of printable characters go in whole.
  std::size_t at = 0;
  while (at < raw.size()) {
    std::size_t end = at;
    while (end < raw.size() && IsPrintableAscii(static_cast<std::uint8_t>(raw[end]))) ++end;
    out.append(raw, at, end - at);
    if (end < raw.size()) AppendMarker(out, static_cast<std::uint8_t>(raw[end++]));
    at = end;
  }
}

std::string VisibleText(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  AppendVisibleText(out, raw);
  return out;
}

}  // namespace tarvex

#include "Mode7Text.h"

#include "Utf8.h"

namespace tarvex {

namespace {

// The characters whose glyphs differ from ASCII's.
char32_t AlphanumericCharacter(std::uint8_t c) {
  switch (c) {
    case 0x23:
      return U'£';
    case 0x5B:
      return U'←';
    case 0x5C:
      return U'½';
    case 0x5D:
      return U'→';
    case 0x5E:
      return U'↑';
    case 0x5F:
      return U'#';
    case 0x60:
      return U'―';
    case 0x7B:
      return U'¼';
    case 0x7C:
      return U'‖';
    case 0x7D:
      return U'¾';
    case 0x7E:
      return U'÷';
    case 0x7F:
      return U'■';
  }
  return c;
}

// A mosaic's six blocks (bits 0-4 and 6 of the character: top left, top
// right, middle left, middle right, bottom left, bottom right) as a sextant.
// Unicode gives the sextants in the order of those six bits, leaving out
// the four shapes it already had: empty, the left and right halves, full.
char32_t MosaicCharacter(std::uint8_t c) {
  const unsigned blocks = (c & 0x1F) | (c & 0x40) >> 1;
  constexpr unsigned kLeft = 0x15;
  constexpr unsigned kRight = 0x2A;
  constexpr unsigned kFull = 0x3F;
  if (blocks == 0) return U' ';
  if (blocks == kLeft) return U'▌';
  if (blocks == kRight) return U'▐';
  if (blocks == kFull) return U'█';
  return char32_t{0x1FB00} + blocks - 1 - (blocks > kLeft ? 1 : 0) - (blocks > kRight ? 1 : 0);
}

bool IsMosaic(const Mode7Cell& cell) {
  // Capitals blast through: they stay letters in graphics mode.
  return cell.GlyphSet != Mode7GlyphSet::Alphanumeric && (cell.Character & 0x20) != 0;
}

}  // namespace

std::string FormatMode7Text(const Mode7Screen& screen) {
  std::string text;
  text.reserve(kMode7ScreenBytes * 2);
  for (int row = 0; row < kMode7Rows; ++row) {
    for (int column = 0; column < kMode7Columns; ++column) {
      const Mode7Cell& cell = screen.At(row, column);
      if (cell.Conceal) {
        text += ' ';
      } else {
        AppendUtf8(text, IsMosaic(cell) ? MosaicCharacter(cell.Character)
                                        : AlphanumericCharacter(cell.Character));
      }
    }
    text += '\n';
  }
  return text;
}

}  // namespace tarvex

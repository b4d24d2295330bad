#include "DfsCatalogue.h"

#include <array>

#include "AcornString.h"
#include "DfsLayout.h"

namespace tarvex {

namespace dfs {

void ReadCatalogueTitle(ImageReader& reader, std::int64_t at, Catalogue& catalogue) {
  std::array<std::uint8_t, kTitleLength> title;
  reader.Bytes(at + kTitleStartOffset, std::span(title).first(kTitleStartLength));
  reader.Bytes(at + kTitleEndOffset, std::span(title).subspan(kTitleStartLength));
  ReadAcornString(title, kTitleLength, catalogue.Title);
}

int CatalogueEntryCount(ImageReader& reader, std::int64_t at) {
  return reader.Byte(at + kEntryCountOffset) >> kEntryCountShift;
}

std::int64_t SectorsPerSide(ImageReader& reader, std::int64_t at) {
  return reader.Byte(at + kSectorsLowOffset) |
         (reader.Byte(at + kSectorsHighOffset) & kSectorsHighMask) << 8;
}

void ReadCatalogueEntry(ImageReader& reader, std::int64_t at, std::int64_t j, CatalogueEntry& entry,
                        bool elevenBitSectors) {
  const std::int64_t slot = at + kEntrySize * j;
  // The name is "%c.%s": the directory character, a full stop, the name.
  const std::uint8_t directory = reader.Byte(slot + kDirectoryOffset);
  entry.Name[0] = static_cast<char>(directory & 0x7F);
  entry.Name[1] = '.';
  ReadAcornString(reader, slot + kNameOffset, kNameLength, std::span(entry.Name).subspan(2));
  entry.Attributes[0] = directory & kLockedBit ? 'L' : '\0';
  entry.Attributes[1] = '\0';
  entry.Kind = EntryKind::Plain;

  const std::uint8_t highByte = reader.Byte(slot + kHighBitsOffset);
  // With eleven-bit sectors, bits 2 and 6 no longer belong to the addresses.
  HighBits high = DecodeHighBits(
      elevenBitSectors ? static_cast<std::uint8_t>(highByte & ~kElevenBitMask) : highByte);
  DfsAddressBits bits{
      .Load = static_cast<std::uint8_t>((highByte >> kLoadBitsShift) & kAddressBitsMask),
      .Exec = static_cast<std::uint8_t>((highByte >> kExecBitsShift) & kAddressBitsMask)};
  if (elevenBitSectors) {
    if (highByte & kLengthBit18) high.Length |= 1u << 18;
    if (highByte & kStartSectorBit10) high.StartSector |= 1u << 10;
    // Only bit 17 is left, and it stands for both.
    bits = {.Load = static_cast<std::uint8_t>(high.Load != 0 ? kAddressBitsMask : 0),
            .Exec = static_cast<std::uint8_t>(high.Exec != 0 ? kAddressBitsMask : 0)};
  }
  entry.DiskAddressBits = bits;
  entry.LoadAddress = reader.Le16(slot + kLoadOffset) | high.Load;
  entry.ExecAddress = reader.Le16(slot + kExecOffset) | high.Exec;
  entry.Length = reader.Le16(slot + kLengthOffset) | high.Length;
  entry.StartSector = reader.Byte(slot + kStartSectorOffset) | high.StartSector;
}

EntryExtent ReadEntryExtent(ImageReader& reader, std::int64_t at, std::int64_t j) {
  const std::int64_t slot = at + kEntrySize * j;
  const HighBits high = DecodeHighBits(reader.Byte(slot + kHighBitsOffset));
  return {.StartSector = reader.Byte(slot + kStartSectorOffset) | high.StartSector,
          .Length = reader.Le16(slot + kLengthOffset) | high.Length};
}

void ReserveEntries(Catalogue& catalogue, int count) {
  if (catalogue.Entries.size() < static_cast<std::size_t>(count)) {
    catalogue.Entries.resize(static_cast<std::size_t>(count));
  }
}

}  // namespace dfs

bool ReadDfsCatalogue(const DiskImage& image, Catalogue& catalogue) {
  ImageReader reader(image);
  dfs::ReadCatalogueTitle(reader, 0, catalogue);
  catalogue.EntryCount = dfs::CatalogueEntryCount(reader, 0);
  // Slots beyond the count keep what they held.
  dfs::ReserveEntries(catalogue, catalogue.EntryCount);
  for (int j = 0; j < catalogue.EntryCount; ++j) {
    dfs::ReadCatalogueEntry(reader, 0, j, catalogue.Entries[static_cast<std::size_t>(j)]);
  }
  return reader.Complete();
}

}  // namespace tarvex

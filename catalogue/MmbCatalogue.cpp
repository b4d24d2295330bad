#include "MmbCatalogue.h"

#include <algorithm>
#include <cstdio>

#include "AcornString.h"
#include "FileName.h"
#include "ImageReader.h"
#include "MmbLayout.h"

namespace tarvex {

namespace {

using namespace mmb;

bool KnownStatus(std::uint8_t status) {
  return status == kReadWrite || status == kReadOnly || status == kUnformatted ||
         status == kInvalid;
}

bool HoldsDisc(std::uint8_t status) { return status != kUnformatted && status != kInvalid; }

std::int64_t SlotOffset(int chunk, int k) {
  return chunk * kChunkSize + kSlotsOffset + kSlotSize * k;
}

// Disc k of a chunk: its discs follow the chunk's table, in order.
std::int64_t DiscOffset(std::int64_t chunk, std::int64_t k) {
  return chunk * kChunkSize + kTableSize + k * kDiscSize;
}

// The chunks the first table announces, cut to those whose table lies in
// the image.
int Chunks(const DiskImage& image, ImageReader& reader) {
  const std::uint8_t mark = reader.Byte(kChunksOffset);
  int chunks = (mark & kChunksMarkMask) == kChunksMark ? (mark & kFurtherChunksMask) + 1 : 1;
  while (chunks > 1 && !LiesInImage(image, (chunks - 1) * kChunkSize, kTableSize)) --chunks;
  return chunks;
}

// A title as MMB tools write it: printable characters, then zeros.
bool TitleField(ImageReader& reader, std::int64_t slot) {
  bool ended = false;
  for (std::size_t i = 0; i < kTitleLength; ++i) {
    const std::uint8_t c = reader.Byte(slot + static_cast<std::int64_t>(i));
    if (c == 0) {
      ended = true;
    } else if (ended || c < 0x20 || c > 0x7E) {
      return false;
    }
  }
  return true;
}

constexpr char kStatusReadOnly = 'L';
constexpr char kStatusUnknown = '?';

}  // namespace

std::optional<DetectedFormat> DetectMmb(const DiskImage& image, std::string_view fileName) {
  if (!LiesInImage(image, 0, kTableSize)) return std::nullopt;
  const bool named = LowerExtension(fileName) == ".mmb";
  ImageReader reader(image);
  int discs = 0;
  int lastDisc = 0;
  bool titled = false;
  for (int k = 0; k < kDiscsPerChunk; ++k) {
    const std::int64_t slot = SlotOffset(0, k);
    for (std::int64_t i = 0; i < kPaddingLength; ++i) {
      if (reader.Byte(slot + kPaddingOffset + i) != 0) return std::nullopt;
    }
    const std::uint8_t status = reader.Byte(slot + kStatusOffset);
    if (!named && !KnownStatus(status)) return std::nullopt;
    if (!HoldsDisc(status)) continue;
    if (!TitleField(reader, slot)) return std::nullopt;
    ++discs;
    lastDisc = k;
    titled = titled || reader.Byte(slot) != 0;
  }
  if (discs == 0 || (!named && !titled)) return std::nullopt;
  // Without the name, every disc the table lists must be in the file, so
  // that zeros (a blank side) do not pass for 511 read-only discs. The
  // discs lie in order, so the last one is in the file only if all are.
  const std::int64_t last = DiscOffset(0, lastDisc);
  if (!named && !LiesInImage(image, last, 2 * kSectorSize)) return std::nullopt;
  const std::string why = std::to_string(discs) +
                          " discs in an 8 KiB table of 511 slots begin the file" +
                          (named ? " (an MMB by its name)" : " (an MMB)");
  return DetectedFormat{DiskFormat::Mmb, 0, why};
}

bool ReadMmbCatalogue(const DiskImage& image, Catalogue& catalogue) {
  ImageReader reader(image);
  const int chunks = Chunks(image, reader);
  catalogue.Entries.resize(
      std::max(catalogue.Entries.size(), static_cast<std::size_t>(chunks * kDiscsPerChunk)));
  bool whole = true;
  int count = 0;
  for (int chunk = 0; chunk < chunks; ++chunk) {
    for (int k = 0; k < kDiscsPerChunk; ++k) {
      const std::int64_t slot = SlotOffset(chunk, k);
      const std::uint8_t status = reader.Byte(slot + kStatusOffset);
      if (!HoldsDisc(status)) continue;
      CatalogueEntry& entry = catalogue.Entries[static_cast<std::size_t>(count++)];
      entry = {};
      entry.Kind = EntryKind::Disc;
      // The title as the name, as far as the name holds it.
      ReadAcornString(reader, slot, std::min(kTitleLength, sizeof entry.Name - 1), entry.Name);
      entry.Attributes[0] = 'D';
      if (status == kReadOnly) entry.Attributes[1] = kStatusReadOnly;
      if (!KnownStatus(status)) entry.Attributes[1] = kStatusUnknown;
      entry.StartSector = static_cast<std::uint32_t>(chunk * kDiscsPerChunk + k);
      entry.Length = static_cast<std::uint32_t>(kDiscSize);
      // A truncated file: the disc's catalogue must be there to enter it.
      whole = whole && LiesInImage(image, DiscOffset(chunk, k), 2 * kSectorSize);
    }
  }
  catalogue.EntryCount = count;
  std::snprintf(catalogue.Title, sizeof catalogue.Title, "%d discs", count);
  return whole && reader.Complete();
}

SectorMap MmbDiscMap(const SectorMap& container, std::uint32_t number) {
  SectorMap disc = container;
  const std::int64_t chunk = number / kDiscsPerChunk;
  const std::int64_t k = number % kDiscsPerChunk;
  disc.Layout = SectorLayout::Flat;
  disc.Side = 0;
  disc.DiscStart = container.DiscStart + DiscOffset(chunk, k);
  disc.DiscLength = kDiscSize;
  // Inside an archive, the container's own window ends the last disc.
  if (container.DiscLength >= 0) {
    const std::int64_t left = container.DiscStart + container.DiscLength - disc.DiscStart;
    disc.DiscLength = std::clamp<std::int64_t>(left, 0, kDiscSize);
  }
  return disc;
}

std::string_view MmbStatusName(const CatalogueEntry& entry) {
  switch (entry.Attributes[1]) {
    case kStatusReadOnly:
      return "read-only";
    case kStatusUnknown:
      return "unknown";
  }
  return "read/write";
}

}  // namespace tarvex

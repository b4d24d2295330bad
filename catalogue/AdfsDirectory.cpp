#include "AdfsDirectory.h"

#include <algorithm>
#include <vector>

#include "AcornString.h"
#include "AdfsLayout.h"
#include "EntryText.h"
#include "ImageReader.h"
#include "TreeWalk.h"

namespace tarvex {

namespace {

using namespace adfs;

std::int64_t DirectoryOffset(std::int64_t sector) { return sector * kSectorSize; }

void ReadSlot(ImageReader& reader, std::int64_t slot, CatalogueEntry& entry) {
  ReadAcornString(reader, slot + kNameOffset, kNameLength, entry.Name);
  entry.LoadAddress = reader.Le32(slot + kLoadOffset);
  entry.ExecAddress = reader.Le32(slot + kExecOffset);
  entry.Length = reader.Le32(slot + kLengthOffset);
  entry.StartSector = reader.Le24(slot + kStartSectorOffset);
  std::size_t letters = 0;
  for (const AttributeBit& bit : kAttributeBits) {
    if (reader.Byte(slot + bit.Byte) & kAttributeBit) entry.Attributes[letters++] = bit.Letter;
  }
  entry.Attributes[letters] = '\0';
  // The slot may have held another catalogue's entry.
  entry.Kind = EntryKind::Plain;
  entry.DiskAddressBits.reset();
}

}  // namespace

bool ReadAdfsDirectory(const DiskImage& image, Catalogue& catalogue) {
  ImageReader reader(image);
  const std::int64_t directory = DirectoryOffset(catalogue.CurrentDirectorySector);
  ReadAcornString(reader, directory + kTitleOffset, kTitleLength, catalogue.Title);
  catalogue.EntryCount = 0;
  catalogue.Entries.resize(kSlots);
  for (int i = 0; i < kSlots; ++i) {
    const std::int64_t slot = directory + kFirstSlotOffset + kSlotSize * i;
    ReadSlot(reader, slot, catalogue.Entries[static_cast<std::size_t>(i)]);
    if (reader.Byte(slot) != 0) catalogue.EntryCount = i + 1;
  }
  return reader.Complete();
}

bool DirectoryLiesInImage(const DiskImage& image, std::int64_t sector) {
  return LiesInImage(image, DirectoryOffset(sector), kDirectoryReadLength);
}

MoveResult EnterAdfsDirectory(const DiskImage& image, Catalogue& catalogue,
                              const CatalogueEntry& entry) {
  if (!DirectoryLiesInImage(image, entry.StartSector)) return MoveResult::OutsideImage;
  catalogue.CurrentDirectorySector = static_cast<std::int32_t>(entry.StartSector);
  return MoveResult::Moved;
}

MoveResult MoveToAdfsParent(const DiskImage& image, Catalogue& catalogue) {
  if (!DirectoryLiesInImage(image, catalogue.CurrentDirectorySector)) {
    return MoveResult::OutsideImage;
  }
  ImageReader reader(image);
  const std::uint32_t parent =
      reader.Le24(DirectoryOffset(catalogue.CurrentDirectorySector) + kParentOffset);
  if (!DirectoryLiesInImage(image, parent)) return MoveResult::OutsideImage;
  catalogue.CurrentDirectorySector = static_cast<std::int32_t>(parent);
  return MoveResult::Moved;
}

std::string AdfsDirectoryPath(const DiskImage& image, std::int32_t sector) {
  std::vector<std::string> names;
  ImageReader reader(image);
  Catalogue parent;
  parent.Format = DiskFormat::Adfs;
  for (std::size_t depth = 0; sector > AdfsRootSector && depth < kMaxWalkDepth; ++depth) {
    const std::uint32_t above = reader.Le24(DirectoryOffset(sector) + kParentOffset);
    parent.CurrentDirectorySector = static_cast<std::int32_t>(above);
    ReadAdfsDirectory(image, parent);
    const std::span<const CatalogueEntry> entries = ListedEntries(parent);
    const auto named = std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& e) {
      return e.StartSector == static_cast<std::uint32_t>(sector) && IsDirectoryEntry(e);
    });
    names.push_back(named == entries.end() ? "?" : named->Name);
    if (static_cast<std::int32_t>(above) == sector) break;
    sector = static_cast<std::int32_t>(above);
  }
  std::string path = "$";
  for (auto name = names.rbegin(); name != names.rend(); ++name) path += "." + *name;
  return path;
}

}  // namespace tarvex

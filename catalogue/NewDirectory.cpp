#include "NewDirectory.h"

#include <vector>

#include "DiscObject.h"
#include "RiscOsText.h"
#include "ZoneMap.h"

namespace tarvex {

namespace {

using namespace newdirectory;

std::int64_t SlotOffset(int i) { return kFirstSlotOffset + kSlotSize * i; }

void ReadSlot(ImageReader& reader, std::int64_t slot, CatalogueEntry& entry) {
  ReadRiscOsText(reader, slot + kNameOffset, kNameLength, entry.Name);
  entry.LoadAddress = reader.Le32(slot + kLoadOffset);
  entry.ExecAddress = reader.Le32(slot + kExecOffset);
  entry.Length = reader.Le32(slot + kLengthOffset);
  entry.StartSector = reader.Le24(slot + kAddressOffset);
  RiscOsAttributes(reader.Byte(slot + kAttributesOffset), entry.Attributes);
  // The slot may have held another catalogue's entry.
  entry.Kind = EntryKind::Plain;
  entry.DiskAddressBits.reset();
}

bool DirectoryLiesInImage(const DiskImage& image, std::uint32_t address) {
  return ObjectLiesInImage(image, address, kSize);
}

}  // namespace

bool NewDirectoryMarkersMatch(ImageReader& reader) {
  const std::array<std::uint8_t, 4> start = MarkerAt(reader, kStartMarkerOffset);
  return (start == kHugo || start == kNick) && MarkerAt(reader, kEndMarkerOffset) == start &&
         reader.Byte(kStartSequenceOffset) == reader.Byte(kEndSequenceOffset) && reader.Complete();
}

bool ReadNewDirectory(const DiskImage& image, Catalogue& catalogue) {
  std::vector<DiscPiece> pieces;
  const bool placed = PlaceObject(
      image, static_cast<std::uint32_t>(catalogue.CurrentDirectorySector), kSize, pieces);
  ImageReader reader(image, pieces);
  ReadRiscOsText(reader, kTitleOffset, kTitleLength, catalogue.Title);
  int count = 0;
  while (count < kSlots && reader.Byte(SlotOffset(count)) != 0) ++count;
  catalogue.EntryCount = count;
  catalogue.Entries.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    ReadSlot(reader, SlotOffset(i), catalogue.Entries[static_cast<std::size_t>(i)]);
  }
  return placed && reader.Complete();
}

MoveResult EnterNewDirectory(const DiskImage& image, Catalogue& catalogue,
                             const CatalogueEntry& entry) {
  const std::uint32_t address = entry.StartSector & zonemap::kAddressMask;
  if (!DirectoryLiesInImage(image, address)) return MoveResult::OutsideImage;
  catalogue.CurrentDirectorySector = static_cast<std::int32_t>(address);
  return MoveResult::Moved;
}

MoveResult MoveToNewParent(const DiskImage& image, Catalogue& catalogue) {
  const auto current = static_cast<std::uint32_t>(catalogue.CurrentDirectorySector);
  if (!DirectoryLiesInImage(image, current)) return MoveResult::OutsideImage;
  std::vector<DiscPiece> pieces;
  PlaceObject(image, current, kSize, pieces);
  ImageReader reader(image, pieces);
  const std::uint32_t parent = reader.Le24(kParentOffset);
  if (!DirectoryLiesInImage(image, parent)) return MoveResult::OutsideImage;
  catalogue.CurrentDirectorySector = static_cast<std::int32_t>(parent);
  return MoveResult::Moved;
}

}  // namespace tarvex

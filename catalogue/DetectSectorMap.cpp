#include "DetectSectorMap.h"

#include <array>

#include "AdfsLayout.h"
#include "DdosCatalogue.h"
#include "DdosLayout.h"
#include "DfsCatalogue.h"
#include "DfsLayout.h"
#include "EntryText.h"
#include "FileName.h"
#include "ImageReader.h"

namespace tarvex {

namespace {

bool Printable(std::uint8_t byte) {
  const std::uint8_t c = byte & 0x7F;
  return c >= 0x20 && c < 0x7F;
}

bool StandardSide(std::int64_t sectors) { return sectors == 400 || sectors == 800; }

SectorMap WithLayout(const SectorMap& base, SectorLayout layout, int side = 0) {
  SectorMap map = base;
  map.Layout = layout;
  map.Side = side;
  return map;
}

bool NameMeansInterleaved(std::string_view fileName) {
  const std::string extension = LowerExtension(fileName);
  return extension == ".dsd" || extension == ".ddd" || extension == ".adl";
}

std::string NameText(std::string_view fileName) {
  const std::string extension = LowerExtension(fileName);
  return extension.empty() ? std::string("no extension") : "the extension " + extension;
}

// Where the bytes leave it open, the name decides.
LayoutDecision ByName(const SectorMap& base, SectorLayout interleaved, std::string_view fileName,
                      const std::string& why) {
  if (NameMeansInterleaved(fileName)) {
    return {WithLayout(base, interleaved),
            "interleaved by " + NameText(fileName) + ", since the bytes do not decide: " + why};
  }
  return {base, "in order by " + NameText(fileName) + ", since the bytes do not decide: " + why};
}

LayoutDecision DetectDfs(const DiskImage& image, const LayoutHints& hints) {
  ImageReader side0(image, hints.Base);
  const std::int64_t sectorsPerSide = dfs::SectorsPerSide(side0);
  const std::string sides = std::to_string(sectorsPerSide) + " sectors a side";
  ImageReader side1(image, WithLayout(hints.Base, SectorLayout::DfsInterleaved, 1));
  if (PlausibleDfsCatalogue(side1, sectorsPerSide)) {
    return {WithLayout(hints.Base, SectorLayout::DfsInterleaved),
            "a DFS catalogue of " + sides +
                " lies at track 0 of side 1 when the sides are "
                "interleaved"};
  }
  const std::int64_t size = DiscBytes(image, hints.Base);
  const std::int64_t oneSide = sectorsPerSide * kSectorSize;
  if (sectorsPerSide > 0 && size <= oneSide) {
    return {hints.Base, "the file holds no more than one side of " + sides};
  }
  if (StandardSide(sectorsPerSide) && size > 2 * oneSide) {
    return {hints.Base, "the file is larger than two sides of " + sides};
  }
  const std::string why = StandardSide(sectorsPerSide)
                              ? "no DFS catalogue lies at track 0 of side 1 (as on CP/M discs)"
                              : "the catalogue gives an unusual " + sides +
                                    ", and no DFS catalogue lies at "
                                    "track 0 of side 1";
  return ByName(hints.Base, SectorLayout::DfsInterleaved, hints.FileName, why);
}

LayoutDecision DetectDdos(const DiskImage& image, const LayoutHints& hints) {
  ImageReader side1(image, WithLayout(hints.Base, SectorLayout::DoubleDensityInterleaved, 1));
  if (PlausibleDdosDiscCatalogue(side1)) {
    return {WithLayout(hints.Base, SectorLayout::DoubleDensityInterleaved),
            "a DDOS disc catalogue lies at track 0 sector 16 of side 1 when the sides are "
            "interleaved"};
  }
  ImageReader side0(image, hints.Base);
  const std::int64_t at = ddos::kDiscCatalogueOffset + ddos::kTotalSectorsOffset;
  const std::int64_t sectors = side0.Byte(at) << 8 | side0.Byte(at + 1);
  if (DiscBytes(image, hints.Base) <= sectors * kSectorSize) {
    return {hints.Base,
            "the file holds no more than one side of " + std::to_string(sectors) + " sectors"};
  }
  return ByName(hints.Base, SectorLayout::DoubleDensityInterleaved, hints.FileName,
                "no DDOS disc catalogue lies at track 0 of side 1");
}

bool HasMarkers(const DiskImage& image, const SectorMap& map, std::uint32_t sector) {
  ImageReader reader(image, map);
  const std::int64_t directory = std::int64_t{sector} * kSectorSize;
  std::array<std::uint8_t, adfs::kIdentifier.size()> start;
  std::array<std::uint8_t, adfs::kIdentifier.size()> end;
  reader.Bytes(directory + adfs::kStartMarkerOffset, start);
  reader.Bytes(directory + adfs::kEndMarkerOffset, end);
  return start == adfs::kIdentifier && end == adfs::kIdentifier;
}

std::string Subdirectories(int count) {
  return std::to_string(count) + (count == 1 ? " subdirectory" : " subdirectories");
}

const char* Carry(int subdirectories) { return subdirectories == 1 ? "carries" : "carry"; }

// The subdirectories decide whatever size the map gives: a disc whose map
// is wrong about its size still keeps its directories where it wrote them.
LayoutDecision DetectAdfs(const DiskImage& image, const Catalogue& root, const LayoutHints& hints) {
  const SectorMap interleaved = WithLayout(hints.Base, SectorLayout::AdfsInterleaved);
  int interleavedOnly = 0;
  int flatOnly = 0;
  for (const CatalogueEntry& entry : ListedEntries(root)) {
    if (!IsDirectoryEntry(entry)) continue;
    const bool asFlat = HasMarkers(image, hints.Base, entry.StartSector);
    const bool asInterleaved = HasMarkers(image, interleaved, entry.StartSector);
    if (asInterleaved && !asFlat) ++interleavedOnly;
    if (asFlat && !asInterleaved) ++flatOnly;
  }
  if (interleavedOnly > 0 && flatOnly == 0) {
    return {interleaved, Subdirectories(interleavedOnly) + " of the root " +
                             Carry(interleavedOnly) +
                             " their identifiers only where interleaved sides put them"};
  }
  if (flatOnly > 0 && interleavedOnly == 0) {
    return {hints.Base, Subdirectories(flatOnly) + " of the root " + Carry(flatOnly) +
                            " their identifiers where sectors in order put them"};
  }
  const std::string why = interleavedOnly > 0
                              ? "some subdirectories of the root lie where each layout puts them"
                              : "no subdirectory of the root tells the layouts apart";
  return ByName(hints.Base, SectorLayout::AdfsInterleaved, hints.FileName, why);
}

SectorLayout InterleavedLayoutOf(DiskFormat format) {
  switch (format) {
    case DiskFormat::Adfs:
      return SectorLayout::AdfsInterleaved;
    case DiskFormat::Ddos:
      return SectorLayout::DoubleDensityInterleaved;
    default:
      return SectorLayout::DfsInterleaved;
  }
}

}  // namespace

bool PlausibleDfsCatalogue(ImageReader& reader, std::int64_t sectorsPerSide) {
  const std::uint8_t count = reader.Byte(dfs::kEntryCountOffset);
  const std::int64_t sectors = dfs::SectorsPerSide(reader);
  if ((count & 0x07) != 0 || count > dfs::kMaxEntryCountByte) return false;
  if (sectors < dfs::kCatalogueSectors || (sectors != sectorsPerSide && !StandardSide(sectors))) {
    return false;
  }
  for (std::int64_t j = 0; j < count >> dfs::kEntryCountShift; ++j) {
    const std::int64_t at = dfs::kEntrySize * j;
    for (std::size_t i = 0; i < dfs::kNameLength; ++i) {
      if (!Printable(reader.Byte(dfs::kNameOffset + at + static_cast<std::int64_t>(i)))) {
        return false;
      }
    }
    if (!Printable(reader.Byte(dfs::kDirectoryOffset + at))) return false;
    const dfs::EntryExtent extent = dfs::ReadEntryExtent(reader, 0, j);
    const std::int64_t start = extent.StartSector;
    const std::int64_t length = extent.Length;
    const std::int64_t fileSectors = (length + kSectorSize - 1) / kSectorSize;
    if (start < dfs::kCatalogueSectors || start + fileSectors > sectors) return false;
  }
  return reader.Complete();
}

LayoutDecision DetectSectorMap(const DiskImage& image, const Catalogue& start,
                               const LayoutHints& hints) {
  switch (hints.Choice) {
    case LayoutChoice::Flat:
      return {hints.Base, "sectors in order, as asked"};
    case LayoutChoice::Interleaved:
      return {WithLayout(hints.Base, InterleavedLayoutOf(start.Format)),
              "sides interleaved, as asked"};
    case LayoutChoice::Detect:
      break;
  }
  switch (start.Format) {
    case DiskFormat::Adfs:
      return DetectAdfs(image, start, hints);
    case DiskFormat::Ddos:
      return DetectDdos(image, hints);
    case DiskFormat::Dfs:
    case DiskFormat::Watford:
      return DetectDfs(image, hints);
    default:
      return {hints.Base, "a container holds its discs in order"};
  }
}

bool SelectSide(const DiskImage& image, int side) {
  if (side == image.Map.Side) return true;
  if (!HasTwoDrives(image.Map.Layout) || side < 0 || side > 1) return false;
  image.Map.Side = side;
  return true;
}

}  // namespace tarvex

#include "DdosCatalogue.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "DdosLayout.h"
#include "DfsCatalogue.h"
#include "DfsLayout.h"
#include "ImageReader.h"

namespace tarvex {

namespace {

using namespace ddos;

struct Volume {
  int Letter = 0;            // 0 for A
  std::int64_t Track = 0;    // its first track
  std::int64_t Sectors = 0;  // its size, cut to the space it has
};

struct DiscCatalogue {
  std::int64_t Tracks = 0;
  int Count = 0;
  std::array<Volume, kVolumes> Volumes;
};

std::int64_t CatalogueOffset(int letter) {
  return letter * kCatalogueSectorsPerVolume * std::int64_t{kSectorSize};
}

std::int64_t DeclaredSectors(ImageReader& reader, std::int64_t catalogue) {
  const std::uint8_t high = reader.Byte(catalogue + dfs::kSectorsHighOffset);
  return dfs::SectorsPerSide(reader, catalogue) | (high & dfs::kSectorsBit10 ? 1 << 10 : 0);
}

// The disc catalogue, checked field by field; nothing when a field is not
// what a DDOS disc holds.
std::optional<DiscCatalogue> ReadDiscCatalogue(ImageReader& reader) {
  const std::int64_t at = kDiscCatalogueOffset;
  if (reader.Byte(at + kSectorsPerTrackOffset) != kSectorsPerTrack) return std::nullopt;
  const std::int64_t total =
      reader.Byte(at + kTotalSectorsOffset) << 8 | reader.Byte(at + kTotalSectorsOffset + 1);
  if (total == 0 || total % kSectorsPerTrack != 0) return std::nullopt;
  DiscCatalogue disc;
  disc.Tracks = total / kSectorsPerTrack;
  if (disc.Tracks > kMaxTracks) return std::nullopt;
  std::int64_t previous = 0;
  for (int v = 0; v < kVolumes; ++v) {
    const std::int64_t track = reader.Byte(at + kVolumeTracksOffset + kVolumeTrackStride * v);
    if (track == 0) continue;
    if (track <= previous || track >= disc.Tracks) return std::nullopt;
    const std::uint8_t count = reader.Byte(CatalogueOffset(v) + dfs::kEntryCountOffset);
    if ((count & 0x07) != 0 || count > dfs::kMaxEntryCountByte) return std::nullopt;
    previous = track;
    disc.Volumes[static_cast<std::size_t>(disc.Count++)] = {v, track, 0};
  }
  if (disc.Count == 0 || !reader.Complete()) return std::nullopt;
  // Each volume ends where the next begins, or at the disc's end.
  for (int i = 0; i < disc.Count; ++i) {
    Volume& volume = disc.Volumes[static_cast<std::size_t>(i)];
    const std::int64_t end =
        i + 1 < disc.Count ? disc.Volumes[static_cast<std::size_t>(i + 1)].Track : disc.Tracks;
    const std::int64_t room = (end - volume.Track) * kSectorsPerTrack;
    volume.Sectors = std::min(room, DeclaredSectors(reader, CatalogueOffset(volume.Letter)));
  }
  return disc;
}

}  // namespace

bool PlausibleDdosDiscCatalogue(ImageReader& reader) {
  return ReadDiscCatalogue(reader).has_value();
}

std::optional<DetectedFormat> DetectDdos(const DiskImage& image) {
  ImageReader reader(image);
  const std::optional<DiscCatalogue> disc = ReadDiscCatalogue(reader);
  if (!disc) return std::nullopt;
  return DetectedFormat{DiskFormat::Ddos, 0,
                        "track 0 sector 16 holds a double-density disc catalogue (Opus DDOS) "
                        "of " +
                            std::to_string(disc->Count) + " volumes on " +
                            std::to_string(disc->Tracks) + " tracks of 18 sectors"};
}

bool ReadDdosDisc(const DiskImage& image, Catalogue& catalogue) {
  ImageReader reader(image);
  const std::optional<DiscCatalogue> disc = ReadDiscCatalogue(reader);
  catalogue.Entries.resize(std::max<std::size_t>(catalogue.Entries.size(), kVolumes));
  catalogue.EntryCount = disc ? disc->Count : 0;
  std::snprintf(catalogue.Title, sizeof catalogue.Title, "%d volumes", catalogue.EntryCount);
  for (int i = 0; i < catalogue.EntryCount; ++i) {
    const Volume& volume = disc->Volumes[static_cast<std::size_t>(i)];
    CatalogueEntry& entry = catalogue.Entries[static_cast<std::size_t>(i)];
    entry = {};
    entry.Kind = EntryKind::Volume;
    entry.Name[0] = static_cast<char>('A' + volume.Letter);
    entry.Attributes[0] = 'D';
    entry.StartSector = static_cast<std::uint32_t>(volume.Track * kSectorsPerTrack);
    entry.Length = static_cast<std::uint32_t>(volume.Sectors * kSectorSize);
  }
  return disc.has_value();
}

bool ReadDdosVolume(const DiskImage& image, Catalogue& catalogue) {
  // The catalogue lies in track 0, outside the volume's own sectors.
  SectorMap disc = image.Map;
  disc.VolumeStart = 0;
  disc.VolumeLength = -1;
  ImageReader reader(image, disc);
  const std::int64_t at = std::int64_t{catalogue.CurrentDirectorySector} * kSectorSize;
  const bool elevenBits = reader.Byte(at + dfs::kSectorsHighOffset) & dfs::kSectorsBit10;
  dfs::ReadCatalogueTitle(reader, at, catalogue);
  catalogue.EntryCount = dfs::CatalogueEntryCount(reader, at);
  dfs::ReserveEntries(catalogue, catalogue.EntryCount);
  for (int j = 0; j < catalogue.EntryCount; ++j) {
    dfs::ReadCatalogueEntry(reader, at, j, catalogue.Entries[static_cast<std::size_t>(j)],
                            elevenBits);
  }
  return reader.Complete();
}

VolumePlace DdosVolumePlace(const SectorMap& disc, const CatalogueEntry& entry) {
  VolumePlace place{disc,
                    static_cast<std::int32_t>((entry.Name[0] - 'A') * kCatalogueSectorsPerVolume)};
  place.Map.VolumeStart = std::int64_t{entry.StartSector} * kSectorSize;
  place.Map.VolumeLength = entry.Length;
  return place;
}

}  // namespace tarvex

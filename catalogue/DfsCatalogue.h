// The DFS catalogue: the disk title and up to 31 files in sectors 0 and 1.
#pragma once

#include <cstdint>

#include "Catalogue.h"
#include "ImageReader.h"

namespace tarvex {

// Fills Title, EntryCount and entry slots 0 to EntryCount - 1 from the DFS
// catalogue; the other slots, Format and CurrentDirectorySector are left as
// they were. Returns true when every byte needed lay inside the image; the
// missing ones are read as zero.
bool ReadDfsCatalogue(const DiskImage& image, Catalogue& catalogue);

namespace dfs {

// A DFS-style catalogue whose two sectors begin at logical offset at: the
// pieces that the readers of DFS relatives share.
void ReadCatalogueTitle(ImageReader& reader, std::int64_t at, Catalogue& catalogue);
int CatalogueEntryCount(ImageReader& reader, std::int64_t at);
// The sectors a side that the catalogue declares, in ten bits.
std::int64_t SectorsPerSide(ImageReader& reader, std::int64_t at = 0);
// Entry j. With elevenBitSectors (a large double-density volume), high-bits
// bit 6 is length bit 18 and bit 2 start sector bit 10.
void ReadCatalogueEntry(ImageReader& reader, std::int64_t at, std::int64_t j, CatalogueEntry& entry,
                        bool elevenBitSectors = false);
// Where entry j's bytes lie, without its name and addresses: what a
// detection that asks only that reads.
struct EntryExtent {
  std::uint32_t StartSector;
  std::uint32_t Length;
};
EntryExtent ReadEntryExtent(ImageReader& reader, std::int64_t at, std::int64_t j);
// Makes room for count entries without dropping what the slots held.
void ReserveEntries(Catalogue& catalogue, int count);

}  // namespace dfs

}  // namespace tarvex

// The edges of the image as every reader meets them: the last byte, a last
// sector cut short, and sectors that an interleaved map puts elsewhere.
#include <gtest/gtest.h>

#include <vector>

#include "AdfsDirectory.h"
#include "AdfsLayout.h"
#include "DiskDescription.h"
#include "DiskImage.h"
#include "ImageBounds.h"
#include "ImageBuilder.h"
#include "ImageReader.h"
#include "ReadCatalogue.h"

namespace tarvex {
namespace {

using testing::AdfsBuilder;
using testing::ImageBuilder;

struct Runs {
  std::vector<std::vector<std::uint8_t>> Pieces;
  RangeInImage Range;
};

Runs RunsOf(const DiskImage& image, std::int64_t offset, std::uint64_t length) {
  Runs runs;
  runs.Range = ForEachImageRun(image.Bytes(), image.Map, offset, length,
                               [&](std::span<const std::uint8_t> run) {
                                 runs.Pieces.emplace_back(run.begin(), run.end());
                                 return true;
                               });
  return runs;
}

TEST(ImageBoundsTest, AFlatRangeIsOneRunCutAtTheLastByte) {
  ImageBuilder disk(0x250);
  disk.Pattern(0, 0x250, 1);
  const DiskImage image = disk.ToImage();

  const Runs whole = RunsOf(image, 0x100, 0x150);
  ASSERT_EQ(whole.Pieces.size(), 1u);
  EXPECT_EQ(whole.Pieces[0].size(), 0x150u);
  EXPECT_EQ(whole.Range.Present, 0x150u);
  EXPECT_EQ(whole.Range.Missing, 0u);

  const Runs cut = RunsOf(image, 0x200, 0x100);
  EXPECT_EQ(cut.Range.Present, 0x50u);
  EXPECT_EQ(cut.Range.Missing, 0xB0u);
  EXPECT_EQ(cut.Pieces[0].back(), disk.Bytes()[0x24F]);

  for (const std::int64_t outside : {std::int64_t{0x250}, std::int64_t{-1}}) {
    const Runs none = RunsOf(image, outside, 4);
    EXPECT_TRUE(none.Pieces.empty()) << outside;
    EXPECT_EQ(none.Range.Missing, 4u) << outside;
  }
  EXPECT_TRUE(RangeLiesInImage(image.Bytes(), image.Map, 0x24F, 1));
  EXPECT_FALSE(RangeLiesInImage(image.Bytes(), image.Map, 0x24F, 2));
  EXPECT_TRUE(RangeLiesInImage(image.Bytes(), image.Map, 0x250, 0));
}

TEST(ImageBoundsTest, InterleavedSectorsGiveOneRunPerTrackAndStopAtTheFirstMissingOne) {
  // Two DFS sides of 10-sector tracks; the file is cut inside track 1 of side 0.
  ImageBuilder disk(22 * kSectorSize + 0x80);
  disk.Pattern(0, disk.Size(), 5);
  DiskImage image = disk.ToImage();
  image.Map = {SectorLayout::DfsInterleaved, 0};

  // Logical sectors 8 to 12: physical 8, 9, then 20, 21 and half of 22.
  const Runs runs = RunsOf(image, 8 * kSectorSize, 5 * kSectorSize);
  ASSERT_EQ(runs.Pieces.size(), 2u);
  EXPECT_EQ(runs.Pieces[0], std::vector(disk.Bytes().begin() + 8 * kSectorSize,
                                        disk.Bytes().begin() + 10 * kSectorSize));
  EXPECT_EQ(runs.Pieces[1],
            std::vector(disk.Bytes().begin() + 20 * kSectorSize, disk.Bytes().end()));
  EXPECT_EQ(runs.Range.Present, 4 * kSectorSize + 0x80u);
  EXPECT_EQ(runs.Range.Missing, kSectorSize - 0x80u);

  // Side 1's first track lies at physical sectors 10 to 19.
  image.Map.Side = 1;
  const Runs side1 = RunsOf(image, 0, 2 * kSectorSize);
  ASSERT_EQ(side1.Pieces.size(), 1u);
  EXPECT_EQ(side1.Pieces[0].front(), disk.Bytes()[10 * kSectorSize]);
}

TEST(ImageBoundsTest, AReaderStopsAtTheLastByteAndRemembersWhatWasMissing) {
  ImageBuilder disk(0x103);
  disk.Le32(0xFF, 0x44332211);
  const DiskImage image = disk.ToImage();
  ImageReader reader(image);
  EXPECT_EQ(reader.Le32(0xFF), 0x44332211u);
  EXPECT_TRUE(reader.Complete());
  EXPECT_EQ(reader.Le32(0x100), 0x00443322u);
  EXPECT_FALSE(reader.Complete());
}

TEST(ImageBoundsTest, ADirectoryEndingAtTheImagesLastByteIsEnteredAndReadWhole) {
  AdfsBuilder disk(12);
  disk.Subdirectory(2, 0, "EDGE", 7, "Edge");
  disk.Resize(7 * kSectorSize + adfs::kDirectoryReadLength);
  const DiskImage image = disk.ToImage();
  Catalogue catalogue = {.CurrentDirectorySector = AdfsRootSector, .Format = DiskFormat::Adfs};
  ReadCatalogue(image, catalogue);
  ASSERT_EQ(EnterDirectory(image, catalogue, catalogue.Entries[0]), MoveResult::Moved);
  EXPECT_TRUE(ReadCatalogue(image, catalogue));
  EXPECT_STREQ(catalogue.Title, "Edge");

  AdfsBuilder shorter(12);
  shorter.Subdirectory(2, 0, "EDGE", 7, "Edge");
  shorter.Resize(7 * kSectorSize + adfs::kDirectoryReadLength - 1);
  const DiskImage cut = shorter.ToImage();
  Catalogue root = {.CurrentDirectorySector = AdfsRootSector, .Format = DiskFormat::Adfs};
  ReadCatalogue(cut, root);
  EXPECT_EQ(EnterDirectory(cut, root, root.Entries[0]), MoveResult::OutsideImage);
}

TEST(ImageBoundsTest, AFileRunningIntoAPartialLastSectorGetsTheBytesUpToTheEnd) {
  for (const SectorLayout layout : {SectorLayout::Flat, SectorLayout::AdfsInterleaved}) {
    // Sectors 0 to 4 whole, then 0x30 bytes of sector 5.
    ImageBuilder disk(5 * kSectorSize + 0x30);
    disk.Pattern(0, disk.Size(), 2);
    DiskImage image = disk.ToImage();
    image.Map = {layout, 0};
    const EntryBytes bytes = EntryByteRange(image, 3, 0x300);
    EXPECT_EQ(bytes.Available(), 2 * kSectorSize + 0x30) << LayoutName(layout);
    EXPECT_FALSE(bytes.Whole());
    EXPECT_EQ(CollectEntryBytes(bytes), std::vector(disk.Bytes().begin() + 3 * kSectorSize, disk.Bytes().end()));
  }
}

}  // namespace
}  // namespace tarvex

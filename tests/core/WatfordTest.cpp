// Watford DFS 62-file discs: the marker decides, and both catalogues list
// as one, in order.
#include <gtest/gtest.h>

#include <string>

#include "DiskImage.h"
#include "ImageBuilder.h"
#include "OpenDisk.h"
#include "WatfordBuilder.h"

namespace tarvex {
namespace {

using testing::DfsFile;
using testing::WatfordBuilder;

DfsFile FileNumber(int j) {
  return {.Directory = '$',
          .Name = "F" + std::to_string(j),
          .LoadAddress = 0x1900,
          .ExecAddress = 0x8023,
          .Length = 0x100,
          .StartSector = static_cast<std::uint32_t>(4 + j)};
}

// files entries (the guard, when there is one, counts as the first).
WatfordBuilder Disc(int files, bool marker, bool guard) {
  WatfordBuilder disc(800, marker, guard);
  disc.Title("WATFORD");
  for (int j = guard ? 1 : 0; j < files; ++j) disc.File62(j, FileNumber(j));
  return disc;
}

struct WatfordCase {
  const char* Description;
  testing::ImageBuilder Image;
  DiskFormat Format;
  int Count;
  std::string Last;  // the last entry's name
};

void PrintTo(const WatfordCase& c, std::ostream* os) { *os << c.Description; }

class WatfordTest : public ::testing::TestWithParam<WatfordCase> {};

TEST_P(WatfordTest, ListsBothCataloguesInOrderWhenMarked) {
  const WatfordCase& c = GetParam();
  DiskImage image = c.Image.ToImage();
  const OpenedDisk disk = OpenDisk(image, {.FileName = "w.ssd"});
  EXPECT_EQ(disk.Format, c.Format) << disk.FormatReason;
  ASSERT_EQ(disk.Start.EntryCount, c.Count);
  EXPECT_STREQ(disk.Start.Title, "WATFORD     ");
  EXPECT_EQ(std::string(disk.Start.Entries[c.Count - 1].Name), c.Last);
  for (int j = 1; j < c.Count; ++j) {
    std::string expected = "$.F" + std::to_string(j);
    expected.resize(9, ' ');
    EXPECT_EQ(std::string(disk.Start.Entries[j].Name), expected) << j;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Discs, WatfordTest,
    ::testing::Values(
        WatfordCase{"31 files without the marker", Disc(31, false, false), DiskFormat::Dfs, 31,
                    "$.F30    "},
        WatfordCase{"31 files with the marker", Disc(31, true, true), DiskFormat::Watford, 31,
                    "$.F30    "},
        WatfordCase{"32 files", Disc(32, true, true), DiskFormat::Watford, 32, "$.F31    "},
        WatfordCase{"62 files", Disc(62, true, true), DiskFormat::Watford, 62, "$.F61    "},
        WatfordCase{"the marker without the guard entry", Disc(40, true, false),
                    DiskFormat::Watford, 40, "$.F39    "}));

TEST(WatfordTest, MarkerBytesInAFileOverSectorsTwoAndThreeStayAcornDfs) {
  testing::DfsBuilder disc(800);
  disc.File(0, {.Name = "DATA", .Length = 0x800, .StartSector = 2});
  disc.Fill(0x200, 8, 0xAA);
  DiskImage image = disc.ToImage();
  const OpenedDisk disk = OpenDisk(image);
  EXPECT_EQ(disk.Format, DiskFormat::Dfs);
  EXPECT_EQ(disk.Start.EntryCount, 1);
}

TEST(WatfordTest, ASecondCatalogueFileReadsItsOwnBytes) {
  DiskImage image = Disc(62, true, true).ToImage();
  const OpenedDisk disk = OpenDisk(image);
  const CatalogueEntry& last = disk.Start.Entries[61];
  EXPECT_EQ(CollectEntryBytes(EntryByteRange(image, last.StartSector, last.Length)),
            testing::PatternBytes(0x100, 61));
}

}  // namespace
}  // namespace tarvex

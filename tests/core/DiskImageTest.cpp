#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "DiskImage.h"
#include "ImageBuilder.h"
#include "TempFolder.h"

namespace tarvex {
namespace {

using testing::ImageBuilder;
using testing::PatternBytes;
using testing::TempFolder;

class LoadDiskImageTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const char* name, std::size_t size) {
    ImageBuilder bytes(size);
    bytes.Pattern(0, size, 3);
    bytes.WriteTo(folder_ / name);
    return folder_ / name;
  }

  // An image that a failed load must be seen to release.
  DiskImage Held() { return ImageBuilder(0x300).ToImage(); }

  TempFolder folder_{"load"};
};

TEST_F(LoadDiskImageTest, ReadsTheWholeFileWhateverItsSize) {
  for (std::size_t size : {1u, 0x205u, 1000u, 204800u}) {
    DiskImage image = Held();
    std::error_code error;
    ASSERT_TRUE(LoadDiskImage(Write("disk.ssd", size), image, error)) << error.message();
    ASSERT_EQ(image.Size, size);
    EXPECT_EQ(std::vector(image.Data.get(), image.Data.get() + size), PatternBytes(size, 3));
  }
}

TEST_F(LoadDiskImageTest, AnEmptyFileLoadsAsAnEmptyImage) {
  DiskImage image = Held();
  EXPECT_TRUE(LoadDiskImage(Write("empty", 0), image));
  EXPECT_EQ(image.Size, 0u);
}

TEST_F(LoadDiskImageTest, FailuresLeaveNoImageAndGiveTheHostsReason) {
  struct Case {
    std::filesystem::path Path;
    std::errc Reason;
  };
  for (const Case& c :
       {Case{folder_ / "missing.adf", std::errc::no_such_file_or_directory},
        Case{folder_.Path(), std::errc::is_a_directory},
        Case{folder_ / "missing" / "disk.adf", std::errc::no_such_file_or_directory}}) {
    DiskImage image = Held();
    std::error_code error;
    EXPECT_FALSE(LoadDiskImage(c.Path, image, error)) << c.Path;
    EXPECT_TRUE(error == c.Reason) << c.Path << ": " << error.message();
    EXPECT_EQ(image.Data, nullptr);
    EXPECT_EQ(image.Size, 0u);
  }
}

TEST_F(LoadDiskImageTest, AnUnreadableFileFailsToLoad) {
  if (!testing::CanMakeUnreadableFiles()) GTEST_SKIP() << "every file is readable here";
  const std::filesystem::path path = Write("locked.adf", 512);
  std::filesystem::permissions(path, std::filesystem::perms::none);
  DiskImage image = Held();
  std::error_code error;
  EXPECT_FALSE(LoadDiskImage(path, image, error));
  EXPECT_TRUE(error == std::errc::permission_denied) << error.message();
  EXPECT_EQ(image.Size, 0u);
}

TEST_F(LoadDiskImageTest, ALoadAfterAFailureWorksAsTheFirstDoes) {
  DiskImage image;
  ASSERT_TRUE(LoadDiskImage(Write("first", 700), image));
  EXPECT_FALSE(LoadDiskImage(folder_ / "missing", image));
  EXPECT_EQ(image.Size, 0u);
  ASSERT_TRUE(LoadDiskImage(Write("second", 300), image));
  EXPECT_EQ(image.Size, 300u);
  EXPECT_EQ(image.Data[299], PatternBytes(300, 3)[299]);
}

// A sparse file of 4 GiB takes no room on disk; it must fail rather than
// load cut to its low 32 bits.
TEST_F(LoadDiskImageTest, AFileOf4GiBOrMoreIsRefused) {
  const std::filesystem::path path = folder_ / "huge.adf";
  Write("huge.adf", 16);
  std::error_code resized;
  std::filesystem::resize_file(path, (std::uint64_t{1} << 32) + 16, resized);
  if (resized) GTEST_SKIP() << "no sparse files here: " << resized.message();
  DiskImage image = Held();
  std::error_code error;
  EXPECT_FALSE(LoadDiskImage(path, image, error));
  EXPECT_TRUE(error == std::errc::file_too_large) << error.message();
  EXPECT_EQ(image.Size, 0u);
}

struct RangeCase {
  const char* Description;
  std::uint32_t ImageSize, StartSector, Length;
  std::uint32_t Offset, Available;  // where the bytes given begin, and how many
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.Description; }

class EntryByteRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(EntryByteRangeTest, GivesThePartOfTheRangeInsideTheImage) {
  const RangeCase& c = GetParam();
  ImageBuilder disk(c.ImageSize);
  disk.Pattern(0, c.ImageSize, 9);
  const DiskImage image = disk.ToImage();
  const EntryBytes bytes = EntryByteRange(image, c.StartSector, c.Length);
  EXPECT_EQ(bytes.Length(), c.Length) << c.Description;
  EXPECT_EQ(bytes.Available(), c.Available) << c.Description;
  EXPECT_EQ(bytes.Whole(), c.Available == c.Length) << c.Description;
  const auto begin = disk.Bytes().begin() + c.Offset;
  EXPECT_EQ(CollectEntryBytes(bytes), std::vector<std::uint8_t>(begin, begin + c.Available)) << c.Description;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, EntryByteRangeTest,
    ::testing::Values(RangeCase{"sector 3, 0x1234 bytes", 0x2000, 3, 0x1234, 0x300, 0x1234},
                      RangeCase{"length 0", 0x2000, 3, 0, 0x300, 0},
                      RangeCase{"up to the last byte", 0x2000, 0x1F, 0x100, 0x1F00, 0x100},
                      RangeCase{"cut at the end", 0x2000, 0x1F, 0x101, 0x1F00, 0x100},
                      RangeCase{"starting at the end", 0x2000, 0x20, 0x10, 0x2000, 0},
                      RangeCase{"far beyond", 0x2000, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0},
                      RangeCase{"empty image", 0, 0, 0x10, 0, 0}));

}  // namespace
}  // namespace tarvex

#include "Extents.h"

#include <algorithm>

#include "HexText.h"

namespace tarvex {

namespace {

std::string Range(const Extent& extent, ExtentUnit unit) {
  return (unit == ExtentUnit::Sector ? "sectors " : "bytes ") + AcornHex(extent.First) + "-" +
         AcornHex(extent.End - 1);
}

// What lies there, as the user knows it.
std::string Label(const Extent& extent, ExtentUnit unit) {
  switch (extent.Kind) {
    case ExtentKind::File:
      break;
    case ExtentKind::Directory:
      return "the directory " + extent.Path;
    case ExtentKind::Catalogue:
      return "the catalogue";
    case ExtentKind::FreeSpaceMap:
      return "the free-space map";
    case ExtentKind::FreeSpace:
      return (unit == ExtentUnit::Sector ? "free space at sector " : "free space at ") +
             AcornHex(extent.First);
  }
  return extent.Path;
}

}  // namespace

Extent SectorsOf(std::int64_t first, std::uint64_t length, const std::string& path) {
  const auto sectors = static_cast<std::int64_t>((length + kSectorSize - 1) / kSectorSize);
  return {first, first + sectors, path, ExtentKind::File};
}

void FindOverlaps(std::vector<Extent> extents, std::vector<Finding>& findings, ExtentUnit unit) {
  const std::int64_t unitBytes = unit == ExtentUnit::Sector ? kSectorSize : 1;
  std::erase_if(extents, [](const Extent& extent) { return extent.End <= extent.First; });
  std::stable_sort(extents.begin(), extents.end(),
                   [](const Extent& a, const Extent& b) { return a.First < b.First; });
  // The extent reaching furthest so far: whatever begins before its end
  // shares sectors with it.
  const Extent* furthest = nullptr;
  for (const Extent& extent : extents) {
    if (furthest != nullptr && extent.First < furthest->End) {
      findings.push_back({.Code = "overlap",
                          .Offset = extent.First * unitBytes,
                          .Path = extent.Path,
                          .Message = Label(extent, unit) + " (" + Range(extent, unit) +
                                     ") overlaps " + Label(*furthest, unit) + " (" +
                                     Range(*furthest, unit) + ")"});
    }
    if (furthest == nullptr || extent.End > furthest->End) furthest = &extent;
  }
}

}  // namespace tarvex

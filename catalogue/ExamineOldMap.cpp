#include "ExamineOldMap.h"

#include <algorithm>
#include <string>

#include "AdfsLayout.h"
#include "ExamineDisk.h"
#include "HexText.h"
#include "ImageReader.h"

namespace tarvex {

namespace {

using namespace adfs;

}  // namespace

void CheckOldMap(const DiskImage& image, const AdfsFreeSpaceMap& map,
                 std::vector<Finding>& findings) {
  if (!map.Complete) {
    findings.push_back({"catalogue-beyond-image", image.Size, "",
                        "the free-space map needs the first 512 bytes, but the file ends at " +
                            std::to_string(image.Size)});
  }
  const std::uint64_t declared = std::uint64_t{map.DiscSectors} * kSectorSize;
  const std::uint64_t file = DiscBytes(image, image.Map);
  if (declared != file) {
    findings.push_back({declared > file ? "file-shorter-than-disc" : "file-longer-than-disc",
                        kMapDiskSizeOffset, "",
                        "the free-space map declares " + std::to_string(map.DiscSectors) +
                            " sectors (" + std::to_string(declared) + " bytes), the file holds " +
                            std::to_string(file) + " bytes"});
  }
  for (int h = 0; h < 2; ++h) {
    if (map.StoredCheck[h] == map.ComputedCheck[h]) continue;
    findings.push_back({"adfs-map-check-byte", h == 0 ? kMapCheck0Offset : kMapCheck1Offset, "",
                        "the free-space map's check byte of sector " + std::to_string(h) + " is " +
                            AcornHex(map.StoredCheck[h]) + ", its bytes give " +
                            AcornHex(map.ComputedCheck[h])});
  }
  if (map.FreeEnd % kMapFreeAreaSize != 0 || map.FreeEnd > kMapFreeAreaSize * kMapMostFreeAreas) {
    findings.push_back({"adfs-map-free-end", kMapFreeEndOffset, "",
                        "the free-space map's end pointer " + AcornHex(map.FreeEnd) +
                            " is not 3 times a number of free areas up to 82"});
  }
  for (const FreeArea& area : map.Free) {
    if (std::uint64_t{area.Start} + area.Length > map.DiscSectors) {
      findings.push_back({"adfs-free-beyond-disc", std::int64_t{area.Start} * kSectorSize, "",
                          "a free area at sector " + AcornHex(area.Start) + " runs beyond the disc's " +
                              std::to_string(map.DiscSectors) + " sectors"});
    }
  }
}

void AddFreeAreas(const AdfsFreeSpaceMap& map, std::vector<Extent>& extents) {
  for (const FreeArea& area : map.Free) {
    extents.push_back(
        {area.Start, std::int64_t{area.Start} + area.Length, "", ExtentKind::FreeSpace});
  }
}

std::uint64_t OldMapFreeBytes(const AdfsFreeSpaceMap& map) {
  std::uint64_t free = 0;
  for (const FreeArea& area : map.Free) free += std::uint64_t{area.Length} * kSectorSize;
  return std::min(free, std::uint64_t{map.DiscSectors} * kSectorSize);
}

}  // namespace tarvex

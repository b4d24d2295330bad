#include "ExamineDisk.h"

#include <algorithm>

#include "DiskDescription.h"
#include "DiskImage.h"
#include "ImageReader.h"

namespace tarvex {

namespace {

DiskReport ExamineFormat(const DiskImage& image, const OpenedDisk& disk, ExamineDepth depth) {
  switch (disk.Format) {
    case DiskFormat::Adfs:
      return ExamineAdfs(image, disk);
    case DiskFormat::AdfsNew:
    case DiskFormat::AdfsBig:
      return ExamineRiscOsDisc(image, disk);
    case DiskFormat::Mmb:
    case DiskFormat::Ddos:
    case DiskFormat::Archive:
      return ExamineContainer(image, disk, depth);
    case DiskFormat::DdosVolume:
      return ExamineDdosVolume(image, disk);
    case DiskFormat::NoCatalogue: {
      DiskReport report;
      report.Facts.Format = "no catalogue";
      report.Facts.FileBytes = DiscBytes(image, image.Map);
      return report;
    }
    case DiskFormat::None:
    case DiskFormat::Dfs:
    case DiskFormat::Watford:
      break;
  }
  return ExamineDfs(image, disk);
}

}  // namespace

DiskReport ExamineDisk(const DiskImage& image, const OpenedDisk& disk, ExamineDepth depth) {
  // Each examination reads the disc through the map it was opened with, and
  // leaves the image read as it found it.
  const SectorMap before = image.Map;
  image.Map = disk.Start.Map.value_or(disk.Map);
  DiskReport report = ExamineFormat(image, disk, depth);
  image.Map = before;
  report.Facts.FormatReason = disk.FormatReason;
  report.Facts.Layout = LayoutName(disk.Map.Layout);
  report.Facts.LayoutReason = disk.LayoutReason;
  return report;
}

void CheckEntryInImage(const DiskImage& image, const CatalogueEntry& entry, const std::string& path,
                       std::vector<Finding>& findings) {
  const std::int64_t start = std::int64_t{entry.StartSector} * kSectorSize;
  // Most entries lie wholly inside: that test collects no runs.
  if (LiesInImage(image, start, entry.Length)) return;
  const EntryBytes bytes = EntryByteRange(image, entry.StartSector, entry.Length);
  findings.push_back({"entry-beyond-image", start, path,
                      "only " + std::to_string(bytes.Available()) + " of " +
                          std::to_string(bytes.Length()) +
                          " bytes of the file lie inside the image"});
}

std::string_view BootOptionName(int option) {
  switch (option) {
    case 0:
      return "none";
    case 1:
      return "*LOAD";
    case 2:
      return "*RUN";
    case 3:
      return "*EXEC";
  }
  return "unknown";
}

}  // namespace tarvex

#include "DiskFile.h"

#include "AcornPath.h"
#include "DiskDescription.h"
#include "ImageFile.h"

namespace tarvex::cli {

bool OpenDiskFile(const ImageChoice& image, DiskFile& disk, Diagnostics& diagnostics) {
  disk.Name = image.File;
  std::string problem;
  if (!LoadImageFile(image.File, disk.Image, problem)) {
    diagnostics.Fail(image.File + ": " + problem);
    return false;
  }
  disk.Opened =
      OpenDisk(disk.Image, {.FileName = image.File, .Side = image.Side, .Layout = image.Layout});
  if (!disk.Opened.Problem.empty()) {
    diagnostics.Fail(image.File + ": " + disk.Opened.Problem);
    return false;
  }
  if (image.Disc) {
    // The disc asked for becomes the catalogue the command starts at.
    FoundDirectory found;
    if (!FindDirectory(disk, disk.Opened.Start, *image.Disc + kContainerSeparator, found,
                       problem)) {
      diagnostics.Fail(image.File + ": " + problem);
      return false;
    }
    disk.Opened.Start = std::move(found.Directory);
    disk.Opened.Complete = found.Complete;
  }
  return true;
}

const Catalogue& StartCatalogue(const DiskFile& disk, Diagnostics& diagnostics) {
  if (!disk.Opened.Complete) {
    diagnostics.Warn(disk.Name + ": the catalogue lies partly outside the image");
  }
  return disk.Opened.Start;
}

void WarnIfPartial(const DiskFile& disk, const std::string& path, const EntryBytes& bytes,
                   Diagnostics& diagnostics) {
  if (bytes.Whole()) return;
  diagnostics.Warn(PartialEntryText(disk, path, bytes.Available(), bytes.Length()));
}

std::string PartialEntryText(const DiskFile& disk, std::string_view path,
                             std::uint32_t available, std::uint32_t length) {
  return disk.Name + ": " + std::string(path) + ": only " + std::to_string(available) + " of " +
         std::to_string(length) + " bytes lie inside the image";
}

std::string LayoutLines(const DiskFile& disk) {
  std::string lines = DescribeSectorMap(disk.Opened.Map) + ": " + disk.Opened.LayoutReason + "\n";
  if (!disk.Opened.Note.empty()) lines += disk.Opened.Note + "\n";
  return lines;
}

}  // namespace tarvex::cli

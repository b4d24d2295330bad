// The facts and findings of an ADFS old-map disk: its free-space map (see
// AdfsLayout.h) and every directory reached from the root.
#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_set>

#include "AdfsDirectory.h"
#include "AdfsFreeSpaceMap.h"
#include "AdfsLayout.h"
#include "EntryText.h"
#include "ExamineDisk.h"
#include "ExamineOldMap.h"
#include "Extents.h"
#include "HexText.h"
#include "ImageReader.h"
#include "TreeWalk.h"

namespace tarvex {

namespace {

using namespace adfs;

struct Geometry {
  std::uint32_t Sectors;
  const char* Name;
  int Tracks;
  int Sides;
};
constexpr int kSectorsPerTrack = 16;
constexpr Geometry kFloppies[] = {
    {640, "ADFS S", 40, 1}, {1280, "ADFS M", 80, 1}, {2560, "ADFS L", 80, 2}};

// A directory still to be looked at, and how it was reached.
struct Pending {
  std::uint32_t Sector;
  std::uint32_t Parent;  // the directory whose entry names it
  std::string Path;
  std::size_t Depth;
};

class AdfsSurvey {
 public:
  AdfsSurvey(const DiskImage& image, std::vector<Finding>& findings)
      : image_(image), findings_(findings) {}

  void WalkFrom(std::uint32_t root) {
    std::vector<Pending> pending = {{root, root, "$", 0}};
    std::unordered_set<std::uint32_t> walked;
    while (!pending.empty()) {
      const Pending directory = std::move(pending.back());
      pending.pop_back();
      if (!walked.insert(directory.Sector).second) {
        findings_.push_back({"adfs-directory-loop", std::int64_t{directory.Sector} * kSectorSize,
                             directory.Path,
                             "the directory at sector " + AcornHex(directory.Sector) +
                                 " was reached already: the tree loops, or two entries name "
                                 "one directory"});
        continue;
      }
      Look(directory, pending);
    }
  }

  std::vector<Extent>& Extents() { return extents_; }
  int Files() const { return files_; }
  int Directories() const { return directories_; }

 private:
  void Look(const Pending& directory, std::vector<Pending>& pending) {
    const std::int64_t at = std::int64_t{directory.Sector} * kSectorSize;
    extents_.push_back({directory.Sector, directory.Sector + kDirectorySectors, directory.Path,
                        ExtentKind::Directory});
    if (!DirectoryLiesInImage(image_, directory.Sector)) {
      findings_.push_back(
          {directory.Depth == 0 ? "catalogue-beyond-image" : "directory-beyond-image", at,
           directory.Path,
           "the directory at sector " + AcornHex(directory.Sector) +
               " does not lie wholly inside the image"});
      return;
    }
    CheckMarkers(directory, at);
    Catalogue catalogue;
    catalogue.Format = DiskFormat::Adfs;
    catalogue.CurrentDirectorySector = static_cast<std::int32_t>(directory.Sector);
    ReadAdfsDirectory(image_, catalogue);
    // Subdirectories are looked at in catalogue order, after this one.
    std::vector<Pending> below;
    for (const CatalogueEntry& entry : ListedEntries(catalogue)) {
      const std::string path = directory.Path + "." + entry.Name;
      if (IsDirectoryEntry(entry)) {
        ++directories_;
        if (directory.Depth + 1 > kMaxWalkDepth) {
          findings_.push_back({"adfs-too-deep", std::int64_t{entry.StartSector} * kSectorSize, path,
                               "directories nest more than " + std::to_string(kMaxWalkDepth) +
                                   " deep; not looked at further"});
          continue;
        }
        below.push_back({entry.StartSector, directory.Sector, path, directory.Depth + 1});
        continue;
      }
      ++files_;
      extents_.push_back(SectorsOf(entry.StartSector, entry.Length, path));
      CheckEntryInImage(image_, entry, path, findings_);
    }
    pending.insert(pending.end(), std::make_move_iterator(below.rbegin()),
                   std::make_move_iterator(below.rend()));
  }

  // Both ends of a directory carry "Hugo" and the same master sequence
  // number when it was written whole; its parent field leads back to the
  // directory that names it.
  void CheckMarkers(const Pending& directory, std::int64_t at) {
    ImageReader reader(image_);
    std::array<std::uint8_t, kIdentifier.size()> start;
    std::array<std::uint8_t, kIdentifier.size()> end;
    reader.Bytes(at + kStartMarkerOffset, start);
    reader.Bytes(at + kEndMarkerOffset, end);
    if (start != kIdentifier || end != kIdentifier) {
      findings_.push_back({"adfs-directory-marker",
                           at + (start != kIdentifier ? kStartMarkerOffset : kEndMarkerOffset),
                           directory.Path, "the directory does not begin and end with \"Hugo\""});
    }
    const std::uint8_t startSequence = reader.Byte(at + kStartSequenceOffset);
    const std::uint8_t endSequence = reader.Byte(at + kEndSequenceOffset);
    if (startSequence != endSequence) {
      findings_.push_back({"adfs-directory-sequence", at + kEndSequenceOffset, directory.Path,
                           "the directory's master sequence number is " + AcornHex(startSequence) +
                               " at its start and " + AcornHex(endSequence) +
                               " at its end: it was not written whole"});
    }
    const std::uint32_t parent = reader.Le24(at + kParentOffset);
    if (parent != directory.Parent) {
      findings_.push_back({"adfs-directory-parent", at + kParentOffset, directory.Path,
                           "the directory's parent field gives sector " + AcornHex(parent) +
                               ", but it is named by the directory at sector " +
                               AcornHex(directory.Parent)});
    }
  }

  const DiskImage& image_;
  std::vector<Finding>& findings_;
  std::vector<Extent> extents_;
  int files_ = 0;
  int directories_ = 0;
};

}  // namespace

DiskReport ExamineAdfs(const DiskImage& image, const OpenedDisk& disk) {
  DiskReport report;
  DiskFacts& facts = report.Facts;
  const AdfsFreeSpaceMap map = ReadAdfsFreeSpaceMap(image);

  facts.Format = "ADFS (old map)";
  for (const Geometry& geometry : kFloppies) {
    if (geometry.Sectors != map.DiscSectors) continue;
    facts.Format = geometry.Name;
    facts.Tracks = geometry.Tracks;
    facts.Sides = geometry.Sides;
    facts.SectorsPerTrack = kSectorsPerTrack;
  }
  facts.DeclaredBytes = std::uint64_t{map.DiscSectors} * kSectorSize;
  facts.FileBytes = DiscBytes(image, image.Map);
  facts.Title = disk.Start.Title;
  facts.BootOption = map.BootOption & 0x03;
  facts.Sequence = map.DiscId;
  facts.SequenceName = "disc id";

  CheckOldMap(image, map, report.Findings);
  AdfsSurvey survey(image, report.Findings);
  survey.Extents().push_back({0, kMapSectors, "", ExtentKind::FreeSpaceMap});
  survey.WalkFrom(static_cast<std::uint32_t>(disk.Start.CurrentDirectorySector));
  AddFreeAreas(map, survey.Extents());
  FindOverlaps(std::move(survey.Extents()), report.Findings);

  facts.Files = survey.Files();
  facts.Directories = survey.Directories();
  facts.FreeBytes = OldMapFreeBytes(map);
  facts.UsedBytes = facts.DeclaredBytes - *facts.FreeBytes;
  return report;
}

}  // namespace tarvex

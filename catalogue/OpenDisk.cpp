#include "OpenDisk.h"

#include "ArchiveCatalogue.h"
#include "DdosCatalogue.h"
#include "DetectFormat.h"
#include "DetectRiscOsDisc.h"
#include "DetectSectorMap.h"
#include "DfsCatalogue.h"
#include "ImageReader.h"
#include "MmbCatalogue.h"
#include "ReadCatalogue.h"
#include "WatfordCatalogue.h"

namespace tarvex {

namespace {

// The detections in the order they are tried; the first that knows the
// disc decides, and what none knows is DFS.
DetectedFormat DetectDiscFormat(const DiskImage& image, std::string_view fileName) {
  DetectedFormat format = DetectFormat(image);
  if (format.Format != DiskFormat::Dfs) return format;
  if (auto mmb = DetectMmb(image, fileName)) return *mmb;
  if (auto ddos = DetectDdos(image)) return *ddos;
  if (auto watford = DetectWatford(image)) return *watford;
  return format;
}

// Restores the image's map when it goes out of scope.
class KeepMap {
 public:
  explicit KeepMap(const DiskImage& image) : image_(image), map_(image.Map) {}
  ~KeepMap() { image_.Map = map_; }
  KeepMap(const KeepMap&) = delete;
  KeepMap& operator=(const KeepMap&) = delete;

 private:
  const DiskImage& image_;
  SectorMap map_;
};

// Reads the side now chosen; a DFS side that holds no plausible catalogue
// is listed as empty, as CP/M discs leave their second side.
void ReadChosenSide(const DiskImage& image, std::string_view fileName, OpenedDisk& disk) {
  const DetectedFormat format = DetectDiscFormat(image, fileName);
  disk.Start.Format = format.Format;
  disk.Start.CurrentDirectorySector = format.DirectorySector;
  disk.Start.Map = image.Map;
  if (format.Format == DiskFormat::Dfs) {
    ImageReader reader(image);
    if (!PlausibleDfsCatalogue(reader, dfs::SectorsPerSide(reader))) {
      disk.Start.Format = DiskFormat::NoCatalogue;
      disk.Note = "side " + std::to_string(image.Map.Side) +
                  " holds no DFS catalogue (as on CP/M discs), so it is listed as empty";
    }
  }
  disk.Complete = ReadCatalogue(image, disk.Start);
  disk.Format = disk.Start.Format;
}

}  // namespace

OpenedDisk OpenDiscAt(const DiskImage& image, const SectorMap& base, const OpenOptions& options) {
  const KeepMap keep(image);
  OpenedDisk disk;
  image.Map = base;
  DetectedFormat format = DetectDiscFormat(image, options.FileName);
  image.NewMap = {};
  // The discs that RISC OS writes have no "Hugo" at 0x201, nor the marks of
  // the DFS family's other discs.
  std::optional<RiscOsDisc> riscOs;
  if (format.Format == DiskFormat::Dfs) {
    RiscOsDetection detection = DetectRiscOsDisc(image);
    riscOs = std::move(detection.Disc);
    if (riscOs) format = riscOs->Format;
    if (!detection.NearMiss.empty()) {
      format.Reason += "; not RISC OS ADFS: " + detection.NearMiss;
    }
  }
  disk.Format = format.Format;
  disk.FormatReason = format.Reason;

  // The starting catalogue lies in the first track, where every layout
  // puts the same sectors, so it is read before the layout is known and
  // serves the layout detection too.
  disk.Start.Format = format.Format;
  disk.Start.CurrentDirectorySector = format.DirectorySector;
  disk.Start.RootDirectory = format.DirectorySector;
  disk.Start.Map = base;
  disk.Complete = ReadCatalogue(image, disk.Start);

  // A RISC OS disc's sectors lie in order, wherever the disc itself lies.
  LayoutDecision layout = riscOs ? riscOs->Layout
                                 : DetectSectorMap(image, disk.Start,
                                                   {base, options.FileName, options.Layout});
  if (riscOs) layout.Map = base;
  image.Map = layout.Map;
  disk.Start.Map = layout.Map;
  disk.LayoutReason = std::move(layout.Reason);

  if (options.Side && *options.Side != image.Map.Side) {
    if (!SelectSide(image, *options.Side)) {
      disk.Problem =
          "not a double-sided DFS image, so it has no side " + std::to_string(*options.Side);
    } else {
      ReadChosenSide(image, options.FileName, disk);
    }
  }
  disk.Map = image.Map;
  return disk;
}

OpenedDisk OpenDisk(DiskImage& image, const OpenOptions& options) {
  image.Map = {};
  OpenedDisk disk;
  if (image.Members.size() > 1) {
    disk.Format = DiskFormat::Archive;
    disk.FormatReason = "an archive of " + std::to_string(image.Members.size()) + " images";
    disk.LayoutReason = "each image of the archive is opened on its own";
    disk.Start.Format = DiskFormat::Archive;
    disk.Start.Map = image.Map;
    disk.Complete = ReadCatalogue(image, disk.Start);
    if (options.Side) disk.Problem = "an archive of several images has no sides";
    return disk;
  }
  // One image of an archive: its own name decides what the bytes leave open.
  OpenOptions inner = options;
  SectorMap base;
  if (image.Members.size() == 1) {
    base = ArchiveMemberMap(image, 0);
    inner.FileName = image.Members.front().Name;
  }
  disk = OpenDiscAt(image, base, inner);
  image.Map = disk.Map;
  return disk;
}

}  // namespace tarvex

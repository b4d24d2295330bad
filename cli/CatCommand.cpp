#include <nlohmann/json.hpp>

#include "AcornPath.h"
#include "BasicListing.h"
#include "BinaryOutput.h"
#include "Commands.h"
#include "DiskImage.h"
#include "EntryText.h"
#include "GuessView.h"
#include "HexDump.h"
#include "Mode7Screen.h"
#include "Mode7Text.h"
#include "SaveFile.h"
#include "ScreenPicture.h"
#include "TextView.h"

namespace tarvex::cli {

namespace {

ViewKind KindOf(ViewChoice choice) {
  switch (choice) {
    case ViewChoice::Basic:
      return ViewKind::BasicListing;
    case ViewChoice::Text:
      return ViewKind::Text;
    case ViewChoice::Mode7:
      return ViewKind::Mode7;
    case ViewChoice::Hex:
    case ViewChoice::Auto:
      break;
  }
  return ViewKind::HexDump;
}

const char* KindName(ViewKind kind) {
  switch (kind) {
    case ViewKind::BasicListing:
      return "basic";
    case ViewKind::Text:
      return "text";
    case ViewKind::Mode7:
      return "mode7";
    case ViewKind::HexDump:
      break;
  }
  return "hex";
}

std::string RawText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string ViewText(ViewKind kind, const std::vector<std::uint8_t>& bytes,
                     const CatalogueEntry& entry, const CatOptions& options) {
  switch (kind) {
    case ViewKind::BasicListing:
      return FormatBasicListing(
          bytes, DumpStartAddress(entry.LoadAddress),
          options.BasicVersion == 4 ? BasicVersion::Basic4 : BasicVersion::Basic2,
          options.Raw ? ListingForm::Raw : ListingForm::Shown);
    case ViewKind::Text:
      return options.Raw ? RawText(bytes) : FormatText(bytes);
    case ViewKind::Mode7:
      return options.Raw ? RawText(bytes) : FormatMode7Text(DecodeMode7Screen(bytes));
    case ViewKind::HexDump:
      break;
  }
  return FormatHexDump(bytes, DumpStartAddress(entry.LoadAddress));
}

}  // namespace

int RunCat(const ImageChoice& image, const std::string& path, const CatOptions& options,
           std::ostream& out, Diagnostics& diagnostics) {
  DiskFile disk;
  if (!OpenDiskFile(image, disk, diagnostics)) return kExitProblem;
  FoundEntry found;
  if (!FindFileEntry(disk, path, found, diagnostics)) return kExitProblem;
  const EntryBytes range = EntryByteRange(disk.Image, found.Entry.StartSector, found.Entry.Length);
  WarnIfPartial(disk, found.Path, range, diagnostics);
  const std::vector<std::uint8_t> bytes = CollectEntryBytes(range);

  ViewGuess view{KindOf(options.View), "asked for"};
  if (options.View == ViewChoice::Auto) {
    view = GuessView(bytes, found.Entry.LoadAddress, found.Entry.ExecAddress);
  }
  if (options.Png) {
    std::string problem;
    const std::vector<std::uint8_t> png = Mode7Png(bytes, problem);
    if (png.empty()) return diagnostics.Fail(options.Png->string() + ": " + problem);
    std::error_code error;
    if (!SaveHostFile(*options.Png, png, {}, error)) {
      return diagnostics.Fail(options.Png->string() + ": " + error.message());
    }
  }

  if (IsJson(options.Form)) {
    // The document carries the shown form: JSON holds text, not raw bytes.
    CatOptions shown = options;
    shown.Raw = false;
    nlohmann::ordered_json document = {
        {"path", found.Path}, {"view", KindName(view.Kind)}, {"reason", view.Reason}};
    if (options.Png) {
      document["png"] = options.Png->string();
    } else {
      document["text"] = ViewText(view.Kind, bytes, found.Entry, shown);
    }
    out << JsonText(document, options.Form);
  } else if (!options.Png) {
    if (options.Raw) UseBinaryStandardOutput();
    out << ViewText(view.Kind, bytes, found.Entry, options);
  }
  return diagnostics.ExitStatus();
}

}  // namespace tarvex::cli

// Decides whether an image's sectors are stored interleaved, and says why.
// The image's own structures decide first, whatever size the disc says it
// has; where they cannot, the file name's extension does: .dsd, .ddd and
// .adl mean interleaved, every other name sectors in order.
#pragma once

#include <string>
#include <string_view>

#include "Catalogue.h"
#include "ImageReader.h"

namespace tarvex {

// A layout the user asks for, over what the image would decide.
enum class LayoutChoice { Detect, Flat, Interleaved };

struct LayoutHints {
  SectorMap Base;             // where the disc lies in the file, flat
  std::string_view FileName;  // the image's name, for what the bytes leave open
  LayoutChoice Choice = LayoutChoice::Detect;
};

struct LayoutDecision {
  SectorMap Map;
  std::string Reason;  // which test decided, or that the name did
};

// start is the image's starting catalogue as read with its sectors in
// order (the DFS catalogue, the ADFS root, the DDOS disc catalogue; all lie
// in the first track, which every layout places alike).
// DFS: interleaved when a plausible DFS catalogue lies at track 0 of side 1
// as the interleaved layout places it; flat when the file holds no more
// than one side of the size the catalogue gives, or more than two sides of
// a 40- or 80-track disc.
// ADFS: interleaved when the root's subdirectories carry their identifiers
// only where interleaved sides put them, flat when only where sectors in
// order put them.
// DDOS: as DFS, with the disc catalogue of side 1 at track 0 sector 16.
LayoutDecision DetectSectorMap(const DiskImage& image, const Catalogue& start,
                               const LayoutHints& hints);

// Chooses which side of a double-sided DFS or DDOS image is read. False,
// and nothing changed, when the image has no such side.
bool SelectSide(const DiskImage& image, int side);

// Whether the catalogue that reader places at the start of a side is one
// that a DFS would have written: a whole number of entries, printable names,
// files after the catalogue and inside the side, and a size of 400 or 800
// sectors or that of the other side (sectorsPerSide).
bool PlausibleDfsCatalogue(ImageReader& reader, std::int64_t sectorsPerSide);

}  // namespace tarvex

// Finding an entry or an ADFS directory by its path from the root (the
// names and paths themselves are spelt by EntryPath.h).
#pragma once

#include <string>
#include <string_view>

#include "Catalogue.h"
#include "Diagnostics.h"
#include "DiskFile.h"
#include "EntryPath.h"

namespace tarvex::cli {

// Whether a catalogue of format can hold entries to enter: ADFS
// directories, or the discs, volumes and images of a container.
bool HasDirectories(DiskFormat format);

struct FoundDirectory {
  Catalogue Directory;
  std::string Path;  // as the disk spells it
  // Whether the catalogue read last on the way lay wholly in the image;
  // true when none was read.
  bool Complete = true;
};

// The ADFS directory at path ("$", "$.GAMES"; a path without "$." starts at
// the root too), names matched without regard to case, or the catalogue of
// a container's disc ("12:", "12:$.GAMES"). start is the catalogue the disk
// starts at. On failure, problem says why.
bool FindDirectory(const DiskFile& disk, const Catalogue& start, std::string_view path,
                   FoundDirectory& found, std::string& problem);

struct FoundEntry {
  CatalogueEntry Entry;
  std::string Path;  // as the disk spells it
};

// The entry at path: a DFS name ("$.BOOT") or an ADFS path, matched without
// regard to case, each after the discs it lies in ("12:$.BOOT"). start is
// the catalogue the disk starts at.
bool FindEntry(const DiskFile& disk, const Catalogue& start, std::string_view path,
               FoundEntry& found, std::string& problem);

// The file at path from where the disk starts, for the commands that take
// one file's bytes; false once it is reported that there is none, or that
// path names a directory.
bool FindFileEntry(const DiskFile& disk, std::string_view path, FoundEntry& found,
                   Diagnostics& diagnostics);

}  // namespace tarvex::cli

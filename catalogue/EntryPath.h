// Entries' names and paths as Acorn commands spell them, the discs of
// containers included: "$.Games.Elite", "D.NAME", "12:$.ELITE".
#pragma once

#include <string>
#include <string_view>

#include "Catalogue.h"

namespace tarvex {

// The separator of an Acorn path: "$.Games.Elite".
inline constexpr char kPathSeparator = '.';
inline constexpr std::string_view kAdfsRootPath = "$";
// Ends the part of a path that names a disc, volume or image of a container:
// "12:$.ELITE" is $.ELITE on disc 12 of an MMB.
inline constexpr char kContainerSeparator = ':';

// The entry's name as Acorn commands take it: a DFS name ("D.NAME") without
// the spaces that pad it on the disk, an ADFS name as it is; a disc of a
// container by its number and title ("12 GAMES"), a volume by its letter.
std::string AcornName(DiskFormat format, const CatalogueEntry& entry);

// name without the spaces that pad it on the disk.
std::string TrimmedName(std::string_view name);

// A container's entry as a path names it: a disc by its number, a volume by
// its letter, an image by its name.
std::string ContainerToken(const CatalogueEntry& entry);

// An ADFS entry's full path, its directory's path + "." + its name; for DFS,
// its Acorn name; both after the containers' part of the directory's path
// ("12:"). A container's entry: that part, then its token and ":".
std::string EntryPath(DiskFormat format, std::string_view directoryPath,
                      const CatalogueEntry& entry);

// The path of a disk's starting catalogue: "$" for an ADFS root, empty for a
// catalogue whose names are whole paths already (DFS) or a container's.
std::string_view RootPath(DiskFormat format);

}  // namespace tarvex

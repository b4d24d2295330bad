#include "EntryPath.h"

#include "DirectoryMoves.h"

namespace tarvex {

std::string AcornName(DiskFormat format, const CatalogueEntry& entry) {
  if (entry.Kind == EntryKind::Disc) {
    const std::string name = TrimmedName(entry.Name);
    return std::to_string(entry.StartSector) + (name.empty() ? "" : " " + name);
  }
  if (!HasDirectoryTree(format)) return TrimmedName(entry.Name);
  return entry.Name;
}

std::string TrimmedName(std::string_view name) {
  return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
}

std::string ContainerToken(const CatalogueEntry& entry) {
  if (entry.Kind == EntryKind::Disc) return std::to_string(entry.StartSector);
  return entry.Name;
}

std::string EntryPath(DiskFormat format, std::string_view directoryPath,
                      const CatalogueEntry& entry) {
  const std::size_t containers = directoryPath.rfind(kContainerSeparator);
  const std::string_view outside = containers == std::string_view::npos
                                       ? std::string_view()
                                       : directoryPath.substr(0, containers + 1);
  if (entry.Kind != EntryKind::Plain) {
    return std::string(outside) + ContainerToken(entry) + kContainerSeparator;
  }
  if (!HasDirectoryTree(format)) return std::string(outside) + AcornName(format, entry);
  std::string path(directoryPath);
  if (directoryPath.empty() || directoryPath.ends_with(kContainerSeparator)) path += kAdfsRootPath;
  path += kPathSeparator;
  path += entry.Name;
  return path;
}

std::string_view RootPath(DiskFormat format) {
  return HasDirectoryTree(format) ? kAdfsRootPath : std::string_view();
}

}  // namespace tarvex

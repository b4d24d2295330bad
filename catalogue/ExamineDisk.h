// Each format's own examination, which ExamineDisk chooses by format.
#pragma once

#include "DiskReport.h"

namespace tarvex {

// Acorn DFS and Watford DFS.
DiskReport ExamineDfs(const DiskImage& image, const OpenedDisk& disk);
DiskReport ExamineDdosVolume(const DiskImage& image, const OpenedDisk& disk);
DiskReport ExamineAdfs(const DiskImage& image, const OpenedDisk& disk);
// ADFS D and the new-map discs.
DiskReport ExamineRiscOsDisc(const DiskImage& image, const OpenedDisk& disk);
// An MMB, a double-density disc of volumes or an archive of images: its
// discs, and with ExamineDepth::Whole each disc examined as the disc it is.
DiskReport ExamineContainer(const DiskImage& image, const OpenedDisk& disk, ExamineDepth depth);

// A finding when part of the entry's bytes (or all of them) lie beyond the
// image's end.
void CheckEntryInImage(const DiskImage& image, const CatalogueEntry& entry,
                       const std::string& path, std::vector<Finding>& findings);

}  // namespace tarvex

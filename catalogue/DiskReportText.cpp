#include "DiskReportText.h"

#include <algorithm>

#include "HexText.h"

namespace tarvex {

namespace {

std::string Plural(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The DFS cycle number counts in BCD: its hex digits are its decimal ones.
std::string SequenceText(const DiskFacts& facts) {
  if (facts.SequenceName == "cycle number") return HexDigits(*facts.Sequence, 2);
  return "&" + HexDigits(*facts.Sequence, 4);
}

// "Name:" and the value, the values lined up in one column.
void Line(std::string& text, const char* name, const std::string& value) {
  constexpr std::size_t kNameColumns = 14;
  const std::size_t start = text.size();
  text += name;
  text += ':';
  text.append(kNameColumns - std::min(kNameColumns - 1, text.size() - start), ' ');
  text += value;
  text += '\n';
}

}  // namespace

std::string FactsText(const DiskFacts& facts) {
  std::string text;
  Line(text, "Format", facts.Format);
  Line(text, "Why", facts.FormatReason);
  Line(text, "Layout", facts.Layout + " (" + facts.LayoutReason + ")");
  std::string geometry = facts.Tracks > 0 ? Plural(facts.Tracks, "track", "tracks") + ", " : "";
  geometry += facts.Heads > 0 ? Plural(facts.Heads, "head", "heads") + ", "
                              : Plural(facts.Sides, "side", "sides") + ", ";
  if (facts.SectorsPerTrack > 0) {
    geometry += std::to_string(facts.SectorsPerTrack) + " sectors a track, ";
  }
  geometry += std::to_string(facts.SectorSize) + " bytes a sector";
  Line(text, "Geometry", geometry);
  Line(text, "Size",
       std::to_string(facts.DeclaredBytes) + " bytes declared, " + std::to_string(facts.FileBytes) +
           " bytes in the file");
  Line(text, "Title", facts.Title);
  if (facts.BootOption) {
    Line(text, "Boot option",
         std::to_string(*facts.BootOption) + " (" + std::string(BootOptionName(*facts.BootOption)) +
             ")");
  }
  if (facts.Sequence) {
    std::string name = facts.SequenceName;
    if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
    Line(text, name.c_str(), SequenceText(facts));
  }
  if (facts.Files) Line(text, "Files", std::to_string(*facts.Files));
  if (facts.Directories) Line(text, "Directories", std::to_string(*facts.Directories));
  if (facts.UsedBytes) Line(text, "Used", std::to_string(*facts.UsedBytes) + " bytes");
  if (facts.FreeBytes) Line(text, "Free", std::to_string(*facts.FreeBytes) + " bytes");
  if (!facts.Discs.empty()) {
    Line(text, "Discs", std::to_string(facts.Discs.size()));
    for (const ContainedDisc& disc : facts.Discs) {
      std::string line = "  " + disc.Label + ": \"" + disc.Name + "\"";
      if (!disc.Status.empty()) line += ", " + disc.Status;
      if (!disc.Format.empty()) {
        line += ", " + disc.Format + ", " + Plural(disc.Files, "file", "files");
        if (disc.Problems > 0) line += ", " + Plural(disc.Problems, "problem", "problems");
      }
      text += line + '\n';
    }
  }
  return text;
}

std::string FindingPlace(const Finding& finding) {
  if (finding.Offset < 0) return {};
  const auto offset = static_cast<std::uint64_t>(finding.Offset);
  return "at " + AcornHex(offset) + " (sector " + AcornHex(offset / kSectorSize) + ")";
}

std::string FindingText(const Finding& finding) {
  std::string text;
  if (const std::string place = FindingPlace(finding); !place.empty()) text += place + ": ";
  if (!finding.Path.empty()) text += finding.Path + ": ";
  return text + finding.Message;
}

std::string FindingsSummary(std::size_t count) {
  if (count == 0) return "no problems found";
  return Plural(count, "problem", "problems") + " found";
}

}  // namespace tarvex

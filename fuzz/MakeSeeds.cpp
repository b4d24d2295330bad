// Writes a few small images into a folder, as a starting corpus.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ArchiveBuilder.h"
#include "DdosBuilder.h"
#include "ImageBuilder.h"
#include "MmbBuilder.h"
#include "RiscOsDiscs.h"
#include "WatfordBuilder.h"

using namespace tarvex::testing;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);

  DfsBuilder dfs(40);
  dfs.Title("SEED DISK")
      .File(0, {.Directory = '$',
                .Name = "!BOOT",
                .LoadAddress = 0x1900,
                .ExecAddress = 0x8023,
                .Length = 0x40,
                .StartSector = 2})
      .File(1, {.Directory = 'G',
                .Name = "ELITE",
                .Locked = true,
                .LoadAddress = 0x31900,
                .ExecAddress = 0x38023,
                .Length = 0x300,
                .StartSector = 3})
      // A name that holds the mark of a temporary file: it is the disk's own
      // name, and its file stays.
      .File(2, {.Directory = '$', .Name = "tarvex-", .Length = 0x10, .StartSector = 6});
  dfs.WriteTo(folder / "dfs.ssd");

  AdfsBuilder adfs(48);
  adfs.FileWithContents(2, 0,
                        {.Name = "!BOOT",
                         .Attributes = "WR",
                         .LoadAddress = 0x1900,
                         .ExecAddress = 0x8023,
                         .Length = 0x40,
                         .StartSector = 7});
  adfs.Subdirectory(2, 1, "GAMES", 8, "Games");
  adfs.Subdirectory(8, 0, "ARCADE", 13, "Arcade");
  adfs.FileWithContents(13, 0,
                        {.Name = "ROCKS",
                         .Attributes = "LWR",
                         .LoadAddress = 0xFFFF1900,
                         .ExecAddress = 0xFFFF1900,
                         .Length = 0x180,
                         .StartSector = 18});
  // A directory entry that points back up the tree.
  adfs.Entry(13, 1, {.Name = "LOOP", .Attributes = "DLR", .Length = 0x500, .StartSector = 8});
  adfs.WriteTo(folder / "adfs.adf");

  WatfordBuilder watford(40);
  for (int j = 1; j < 34; ++j) {
    watford.File62(j, {.Name = "W" + std::to_string(j), .Length = 0x10,
                       .StartSector = static_cast<std::uint32_t>(4 + j)});
  }
  watford.WriteTo(folder / "watford.ssd");

  // A table and one disc: the smallest MMB that holds a catalogue.
  MmbBuilder mmb(1);
  mmb.Disc(0, "SEED", 0x0F, &dfs).Disc(1, "GONE", 0x00);
  mmb.WriteTo(folder / "mmb.mmb");

  DdosBuilder ddos(3);
  ddos.Volume('A', 1, 18, "VOLUME A").Volume('B', 2, 18);
  ddos.File('A', 0, {.Name = "ALPHA", .Length = 0x200, .StartSector = 2});
  ddos.File('B', 0, {.Name = "BETA", .Length = 0x100, .StartSector = 0});
  ddos.WriteTo(folder / "ddos.sdd");

  WriteBytes(folder / "dfs.ssd.gz", GzipBytes(dfs.Bytes()));
  WriteZip(folder / "two.zip", {{"dfs.ssd", dfs.Bytes()}, {"adfs.adf", adfs.Bytes()}});

  // The discs that RISC OS writes, each holding a file in two fragments and
  // a directory entry naming its own directory. Floppies whose map lies at
  // the start are cut after their files, to keep the seeds small.
  SampleAddresses at;
  NewMapBuilder e = NewMapSample(EFormat(), at);
  e.Resize(0xC000);
  e.WriteTo(folder / "adfs-e.adf");
  NewMapBuilder ePlus = NewMapSample(EPlusFormat(), at);
  ePlus.Resize(0xC000);
  ePlus.WriteTo(folder / "adfs-e-plus.adf");
  // F's zones and boot block on a disc of a quarter the size, each map bit
  // standing for 16 bytes, so that the map lies within the fuzzer's inputs.
  for (NewMapGeometry f : {FFormat(), FPlusFormat()}) {
    f.Log2BytesPerMapBit = 4;
    f.DiscSize = 409600;
    NewMapSample(f, at).WriteTo(folder / (f.BigDirectories ? "adfs-f-plus.adf" : "adfs-f.adf"));
  }
  NewMapSample(HardDisc(64 << 10, false, 8), at).WriteTo(folder / "adfs-hard-disc.hdf");
  NewMapSample(HardDisc(64 << 10, true, 8), at).WriteTo(folder / "adfs-hard-disc-big.hdf");
  DFormatBuilder d = DSample(at);
  d.Resize(0x5000);
  d.WriteTo(folder / "adfs-d.adf");
  return 0;
}

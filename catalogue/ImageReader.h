// The one way the catalogue code reads bytes from an image. Every read is
// checked against the end of the image: a byte at or beyond it reads as
// absent (zero), and the reader remembers that something it was asked for
// was missing, so that callers can warn about a short image.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "Catalogue.h"
#include "ImageBounds.h"

namespace tarvex {

// Whether the length bytes from logical offset on all lie inside the image.
inline bool LiesInImage(const DiskImage& image, std::int64_t offset, std::int64_t length) {
  return length >= 0 &&
         RangeLiesInImage(image.Bytes(), image.Map, offset, static_cast<std::uint64_t>(length));
}

// How many bytes of the file the disc that map places has: those of its
// window when it lies inside a container, else the file's.
inline std::int64_t DiscBytes(const DiskImage& image, const SectorMap& map) {
  const std::int64_t size = std::int64_t{image.Size} - map.DiscStart;
  if (size < 0) return 0;
  return map.DiscLength >= 0 ? std::min(size, map.DiscLength) : size;
}

class ImageReader {
 public:
  explicit ImageReader(const DiskImage& image) : ImageReader(image, image.Map) {}
  // Reads the image as if its sectors lay by map, to try a layout out.
  ImageReader(const DiskImage& image, const SectorMap& map) : bytes_(image.Bytes()), map_(map) {}
  // Reads one object of a fragmented disc: offsets count from the object's
  // first byte, through its pieces in order. The pieces must outlive the
  // reader.
  ImageReader(const DiskImage& image, std::span<const DiscPiece> pieces)
      : bytes_(image.Bytes()), map_(image.Map), pieces_(pieces), inPieces_(true) {}

  std::uint8_t Byte(std::int64_t offset) {
    // Most reads fall in the run of the last one that had to be placed.
    const std::uint64_t inRun = static_cast<std::uint64_t>(offset - runStart_);
    if (inRun < runLength_) return run_[inRun];
    return PlaceAndRead(offset);
  }
  std::uint32_t Le16(std::int64_t offset) { return LittleEndian<2>(offset); }
  std::uint32_t Le24(std::int64_t offset) { return LittleEndian<3>(offset); }
  std::uint32_t Le32(std::int64_t offset) { return LittleEndian<4>(offset); }

  // Fills out with the bytes from offset on; the missing ones read as zero.
  void Bytes(std::int64_t offset, std::span<std::uint8_t> out) {
    if (out.empty()) return;
    std::uint64_t inRun = static_cast<std::uint64_t>(offset - runStart_);
    // Placed first, so that a field in one run is copied whole.
    if (inRun >= runLength_) {
      PlaceAndRead(offset);
      inRun = static_cast<std::uint64_t>(offset - runStart_);
    }
    if (inRun < runLength_ && out.size() <= runLength_ - inRun) {
      std::copy_n(run_ + inRun, out.size(), out.begin());
      return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = Byte(offset + static_cast<std::int64_t>(i));
    }
  }

  // True when every byte asked for so far lay inside the image.
  bool Complete() const { return complete_; }

 private:
  std::uint8_t PlaceAndRead(std::int64_t offset);

  // The n-byte number at offset, least significant byte first: straight from
  // the run when it holds all n bytes, byte by byte otherwise.
  template <int N>
  std::uint32_t LittleEndian(std::int64_t offset) {
    const std::uint64_t inRun = static_cast<std::uint64_t>(offset - runStart_);
    std::uint32_t value = 0;
    if (inRun < runLength_ && N <= runLength_ - inRun) {
      for (int i = 0; i < N; ++i) value |= std::uint32_t{run_[inRun + i]} << (8 * i);
      return value;
    }
    for (int i = 0; i < N; ++i) value |= std::uint32_t{Byte(offset + i)} << (8 * i);
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  SectorMap map_;
  std::span<const DiscPiece> pieces_;
  bool inPieces_ = false;
  bool complete_ = true;
  // The logical bytes [runStart_, runStart_ + runLength_) lie at run_.
  std::int64_t runStart_ = 0;
  std::uint64_t runLength_ = 0;
  const std::uint8_t* run_ = nullptr;
};

// The four bytes from offset on: where a directory keeps a marker such as
// "Hugo" or "SBPr".
inline std::array<std::uint8_t, 4> MarkerAt(ImageReader& reader, std::int64_t offset) {
  std::array<std::uint8_t, 4> marker;
  reader.Bytes(offset, marker);
  return marker;
}

}  // namespace tarvex

// A file's bytes mapped read-only into memory: the host fetches a page only
// when it is first read, so that listing a large image reads little of it.
#pragma once

#include <cstdint>
#include <span>
#include <system_error>

namespace tarvex {

class HostInputFile;

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // Maps the whole of an open file, of the size the host gave when it was
  // opened; the file may be closed afterwards. On failure error holds the
  // host's reason.
  bool Map(const HostInputFile& file, std::error_code& error);

  std::span<const std::uint8_t> Bytes() const { return {address_, size_}; }

 private:
  const std::uint8_t* address_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace tarvex

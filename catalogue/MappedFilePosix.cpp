// Mapping a file on POSIX systems.
#include <sys/mman.h>

#include <cerrno>

#include "HostFile.h"
#include "MappedFile.h"

namespace tarvex {

MappedFile::~MappedFile() {
  if (address_ != nullptr) ::munmap(const_cast<std::uint8_t*>(address_), size_);
}

bool MappedFile::Map(const HostInputFile& file, std::error_code& error) {
  const std::uint64_t size = file.Size();
  // The mapping keeps the file's pages after the descriptor is closed.
  void* address =
      ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, static_cast<int>(file.NativeHandle()), 0);
  if (address == MAP_FAILED) {
    error = {errno, std::generic_category()};
    return false;
  }
  address_ = static_cast<const std::uint8_t*>(address);
  size_ = size;
  return true;
}

}  // namespace tarvex

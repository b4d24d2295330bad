// Mapping a file on Windows.
#include <windows.h>

#include "HostFile.h"
#include "MappedFile.h"

namespace tarvex {

namespace {

std::error_code LastError() { return {static_cast<int>(::GetLastError()), std::system_category()}; }

}  // namespace

MappedFile::~MappedFile() {
  if (address_ != nullptr) ::UnmapViewOfFile(address_);
}

bool MappedFile::Map(const HostInputFile& file, std::error_code& error) {
  const std::uint64_t size = file.Size();
  const HANDLE handle = reinterpret_cast<HANDLE>(file.NativeHandle());
  const HANDLE mapping = ::CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) {
    error = LastError();
    return false;
  }
  // The view keeps the mapping and the file open until it is unmapped.
  void* address = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, static_cast<SIZE_T>(size));
  if (address == nullptr) error = LastError();
  ::CloseHandle(mapping);
  if (address == nullptr) return false;
  address_ = static_cast<const std::uint8_t*>(address);
  size_ = static_cast<std::size_t>(size);
  return true;
}

}  // namespace tarvex

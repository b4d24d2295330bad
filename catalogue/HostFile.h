// The host's file services for reading: a whole image file, and nothing that
// is not a file (a FIFO or a terminal would block or read as an empty disk).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace tarvex {

// Why the host refuses a path as an image, beyond its own error numbers.
enum class HostFileError {
  NotRegularFile = 1,  // a FIFO, a socket, a character device...
};

const std::error_category& HostFileCategory();
std::error_code make_error_code(HostFileError error);

// A file opened for reading only; closed when the object goes.
class HostInputFile {
 public:
  HostInputFile() = default;
  HostInputFile(const HostInputFile&) = delete;
  HostInputFile& operator=(const HostInputFile&) = delete;
  ~HostInputFile();

  // Opens an existing regular file or block device, without waiting for
  // anyone at the other end of it: a folder is refused as is_a_directory,
  // anything else as HostFileError::NotRegularFile.
  bool Open(const std::filesystem::path& path, std::error_code& error);
  // The file's size as the host gave it when the file was opened.
  std::uint64_t Size() const { return size_; }
  // Fills buffer from the start of the file; fewer bytes than asked for is
  // an error.
  bool ReadExactly(std::span<std::uint8_t> buffer, std::error_code& error);
  // The host's handle of the open file (a descriptor on POSIX systems), for
  // mapping the very file that was opened and examined.
  std::intptr_t NativeHandle() const { return handle_; }

 private:
  std::intptr_t handle_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace tarvex

template <>
struct std::is_error_code_enum<tarvex::HostFileError> : std::true_type {};

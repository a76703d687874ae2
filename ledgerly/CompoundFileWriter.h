#pragma once
// A compound file (the OLE2 container of .xls files) holding one stream,
// written while the stream's bytes come: the stream follows a placeholder
// header, and the directory and allocation tables follow the stream, so
// only the header is written again at the end.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/platform/FileSystem.h"

namespace tallyra::ledgerly {

class CompoundFileWriter {
 public:
  explicit CompoundFileWriter(FileWriter& file);

  // The longest stream the container can describe; a write past it fails.
  static constexpr std::uint64_t kMaxStreamSize = 0xFFFF'FFFF;

  void Write(std::string_view bytes);
  // Writes over stream bytes written before, from `offset` in the stream.
  void Patch(std::uint64_t offset, std::string_view bytes);
  std::uint64_t StreamSize() const { return streamSize_; }
  // False once a write failed or went past kMaxStreamSize; what follows is
  // not written.
  bool Ok() const { return ok_; }
  // Ends the stream, names it (ASCII) and completes the file. A stream
  // shorter than 4096 bytes is padded with zeros to stay out of the mini
  // stream. False when any write failed.
  [[nodiscard]] bool Finish(std::string_view name);

 private:
  void Flush();

  FileWriter& file_;
  std::string buffer_;
  std::uint64_t streamSize_ = 0;
  bool ok_ = true;
};

}  // namespace tallyra::ledgerly

#pragma once
// Text gathered in memory and appended to a file a piece at a time, so a
// writer of any size of output holds one piece.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/platform/FileSystem.h"

namespace tallyra::ledgerly {

class BufferedOutput {
 public:
  explicit BufferedOutput(FileWriter& file) : file_(file) {}

  BufferedOutput& operator<<(std::string_view text) {
    buffer_ += text;
    return *this;
  }
  BufferedOutput& operator<<(char c) {
    buffer_ += c;
    return *this;
  }
  // Hands the gathered text to the file once there is a piece's worth.
  void EndOfItem() {
    if (buffer_.size() >= kPieceBytes) Flush();
  }
  bool Ok() const { return ok_; }
  // Writes what is still gathered; false when any write failed.
  [[nodiscard]] bool Finish() {
    Flush();
    return ok_;
  }

 private:
  static constexpr std::size_t kPieceBytes = 64 * 1024;

  void Flush() {
    if (ok_ && !buffer_.empty()) ok_ = file_.Append(buffer_);
    buffer_.clear();
  }

  FileWriter& file_;
  std::string buffer_;
  bool ok_ = true;
};

}  // namespace tallyra::ledgerly

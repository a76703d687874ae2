#pragma once
// Saves lines into a text file the user chooses ("保存到...", text files),
// one per line with CR LF, in the ANSI code page, replacing the file whole.
// A failed write is told to the user.

#include <ranges>
#include <string>
#include <string_view>

#include "common/platform/FileSystem.h"
#include "common/platform/TextCodec.h"
#include "tallyra/core/DialogView.h"
#include "tallyra/core/MessageView.h"

namespace tallyra::core {

class TextFileSaver {
 public:
  TextFileSaver(FileSystem& files, const TextCodec& codec, DialogView& dialogs,
                MessageView& messages)
      : files_(files), codec_(codec), dialogs_(dialogs), messages_(messages) {}

  // `failure` followed by the path is the message when the write fails.
  template <std::ranges::input_range Lines>
  void SaveLines(const Lines& lines, std::string_view failure) {
    std::string text;
    for (const auto& line : lines) text.append(line).append("\r\n");
    SaveText(text, failure);
  }

 private:
  void SaveText(const std::string& utf8, std::string_view failure);

  FileSystem& files_;
  const TextCodec& codec_;
  DialogView& dialogs_;
  MessageView& messages_;
};

}  // namespace tallyra::core

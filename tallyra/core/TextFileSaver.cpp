/*
 * Asks for a path, then writes the text converted to the ANSI code page; a cancelled dialog writes
 * nothing.
 */
#include "tallyra/core/TextFileSaver.h"

namespace tallyra::core {

void TextFileSaver::SaveText(const std::string& utf8, std::string_view failure) {
  const auto path = dialogs_.AskSavePath("保存到...", "文本文件(*.txt)|*.txt");
  if (!path) return;
  // The message is `failure` and the path joined with no separator.
  if (!files_.WriteFileAtomically(*path, codec_.ToAnsi(utf8).text))
    messages_.ShowMessage(MessageType::Error, MessageButtons::Ok, std::string(failure) + *path);
}

}  // namespace tallyra::core

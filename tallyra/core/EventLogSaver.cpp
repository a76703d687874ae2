#include "tallyra/core/EventLogSaver.h"

#include <string>

namespace tallyra::core {

EventLogSaver::EventLogSaver(const EventLog& log, FileSystem& files, const TextCodec& codec,
                             DialogView& dialogs, MessageView& messages)
    : log_(log), files_(files), codec_(codec), dialogs_(dialogs), messages_(messages) {}

void EventLogSaver::Save() {
  const auto path = dialogs_.AskSavePath("保存到...", "文本文件(*.txt)|*.txt");
  if (!path) return;
  std::string text;
  for (const std::string& line : log_.Lines()) text.append(line).append("\r\n");
  // Text files are in the ANSI code page, like everything the program stores.
  if (!files_.WriteFileAtomically(*path, codec_.ToAnsi(text).text))
    messages_.ShowMessage(MessageType::Error, MessageButtons::Ok, "日志未能保存到" + *path);
}

}  // namespace tallyra::core

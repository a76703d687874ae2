#pragma once
// "保存日志": the event log's lines, newest first, into a text file of the
// user's choice, replacing it whole. A failed write is told to the user.

#include "tallyra/core/EventLog.h"
#include "tallyra/core/TextFileSaver.h"

namespace tallyra::core {

class EventLogSaver {
 public:
  EventLogSaver(const EventLog& log, FileSystem& files, const TextCodec& codec, DialogView& dialogs,
                MessageView& messages)
      : log_(log), saver_(files, codec, dialogs, messages) {}

  void Save() { saver_.SaveLines(log_.Lines(), "日志未能保存到"); }

 private:
  const EventLog& log_;
  TextFileSaver saver_;
};

}  // namespace tallyra::core

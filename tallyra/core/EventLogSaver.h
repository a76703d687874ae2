#pragma once
// "保存日志": the event log's lines, newest first, into a text file of the
// user's choice, replacing it whole. A failed write is told to the user.

#include "common/platform/FileSystem.h"
#include "common/platform/TextCodec.h"
#include "tallyra/core/DialogView.h"
#include "tallyra/core/EventLog.h"
#include "tallyra/core/MessageView.h"

namespace tallyra::core {

class EventLogSaver {
 public:
  EventLogSaver(const EventLog& log, FileSystem& files, const TextCodec& codec, DialogView& dialogs,
                MessageView& messages);

  void Save();

 private:
  const EventLog& log_;
  FileSystem& files_;
  const TextCodec& codec_;
  DialogView& dialogs_;
  MessageView& messages_;
};

}  // namespace tallyra::core

#pragma once
// The records viewer's behaviour: start-up, the views, totals, abort and
// column choice, driving a ViewerWindow.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/IniFile.h"
#include "common/platform/Clock.h"
#include "ledgerly/RecordResult.h"
#include "ledgerly/RecordsDatabase.h"
#include "ledgerly/ViewerWindow.h"

namespace ledgerly {

struct ViewerPorts {
  const tallyra::Clock& clock;
  tallyra::FileSystem& files;
  tallyra::LockProvider& locks;
  const tallyra::TextCodec& codec;
};

// The program folder's files, ending in a path separator.
std::string DatabasePath(std::string_view programFolder);

class Viewer {
 public:
  Viewer(ViewerPorts ports, std::string programFolder, ViewerWindow& window);
  ~Viewer();

  // When the window is created: false when the database is missing (the
  // process has been told to end).
  bool OpenDatabase();
  // When the window is first shown; false when the process must end.
  bool Start(std::string_view argument);

  void RunView(View view);
  void Abort();
  bool Running() const { return running_; }
  void SetColumnVisible(std::size_t column, bool visible);
  const ColumnVisibility& Columns() const { return columns_; }
  RecordResult* Result() { return result_.get(); }
  // Only while a result is open.
  bool CanExport() const { return result_ != nullptr; }
  void Export(const std::string& path, std::string_view shortDatePattern);
  // When the window closes; false when the process must end.
  bool Close();

 private:
  QueryOrError BuildQuery(View view) const;
  bool SettingsMissing();
  tallyra::IniFile Settings() const;

  ViewerPorts ports_;
  std::string folder_;
  ViewerWindow& window_;
  std::unique_ptr<RecordsDatabase> database_;
  std::optional<tallyra::sqlite::DatabaseError> openError_;
  std::unique_ptr<RecordResult> result_;
  std::string billingDay_ = "21";
  ColumnVisibility columns_{};
  bool running_ = false;
  bool abortRequested_ = false;
};

}  // namespace ledgerly

#include "tallyra/core/ErrorReporter.h"

#include <typeinfo>

namespace tallyra::core {
namespace {

constexpr std::string_view kErrorLine = "程序出错：";

}  // namespace

void ErrorReporter::Report(const std::exception& error) noexcept {
  Report(typeid(error).name(), error.what());
}

void ErrorReporter::ReportUnknown() noexcept { Report("...", kUnknownError); }

void ErrorReporter::Report(std::string_view kind, std::string_view text) noexcept {
  // Noted before anything is shown: the message box's own message loop runs
  // the tick again, and the same error must not open a second box.
  bool first = true;
  try {
    first = seen_.emplace(kind, text).second;
  } catch (...) {
  }
  if (!first) return;
  // A failing event log must not keep the box from showing.
  try {
    view_.AddEventLine(std::string(kErrorLine) + std::string(text));
  } catch (...) {
  }
  try {
    view_.ShowError(text);
  } catch (...) {
  }
}

}  // namespace tallyra::core

#pragma once
// Errors that reach a window procedure, the metering tick's among them. One
// that comes back with every message or every second is reported once per
// kind (the exception's type and text): one event-log line, one message box.

#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace tallyra::core {

// The text for something thrown that is not an exception.
inline constexpr std::string_view kUnknownError = "未知错误";

class ErrorView {
 public:
  virtual ~ErrorView() = default;
  virtual void AddEventLine(std::string_view text) = 0;
  // The application's standard error message box.
  virtual void ShowError(std::string_view text) = 0;
};

class ErrorReporter {
 public:
  explicit ErrorReporter(ErrorView& view) : view_(view) {}

  void Report(const std::exception& error) noexcept;
  void ReportUnknown() noexcept;

 private:
  void Report(std::string_view kind, std::string_view text) noexcept;

  ErrorView& view_;
  std::set<std::pair<std::string, std::string>> seen_;
};

}  // namespace tallyra::core

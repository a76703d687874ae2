/*
 * Checks that ErrorReporter writes each distinct error once to the event log and once to an error
 * box. A kind is the exception's type together with its text. A failure inside the view neither
 * stops the box nor escapes Report. RecordingErrorView records both outputs and can be made to
 * throw, or to call back while a box is open.
 */
#include "tallyra/core/ErrorReporter.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallyra::core {
namespace {

class RecordingErrorView : public ErrorView {
 public:
  // failEventLog makes the log throw, so the reporter's handling of that failure can be observed.
  void AddEventLine(std::string_view text) override {
    if (failEventLog) throw std::runtime_error("event log gone");
    lines.emplace_back(text);
  }
  void ShowError(std::string_view text) override {
    boxes.emplace_back(text);
    if (onBox) onBox();
  }

  std::vector<std::string> lines;
  std::vector<std::string> boxes;
  bool failEventLog = false;
  std::function<void()> onBox;
};

class ErrorReporterTest : public ::testing::Test {
 protected:
  RecordingErrorView view;
  ErrorReporter reporter{view};
};

TEST_F(ErrorReporterTest, EachKindIsLoggedAndShownOnceHoweverOftenItComes) {
  const std::runtime_error diskFull("disk full");
  // Five reports of one object and a new object with the same text yield one line. A new text or a
  // new type yields another.
  for (int tick = 0; tick < 5; ++tick) reporter.Report(diskFull);
  reporter.Report(std::runtime_error("disk full"));  // a new object of the same kind
  reporter.Report(std::runtime_error("no memory"));  // same type, other text
  reporter.Report(std::logic_error("disk full"));    // other type, same text
  for (int message = 0; message < 3; ++message) reporter.ReportUnknown();

  const std::vector<std::string> lines{"程序出错：disk full", "程序出错：no memory",
                                       "程序出错：disk full", "程序出错：未知错误"};
  EXPECT_EQ(view.lines, lines);
  EXPECT_EQ(view.boxes,
            (std::vector<std::string>{"disk full", "no memory", "disk full", "未知错误"}));
}

TEST_F(ErrorReporterTest, TheSameErrorWhileItsBoxIsOpenOpensNoSecond) {
  // The box's message loop goes on dispatching the timer, which fails again.
  view.onBox = [this] {
    if (view.boxes.size() < 3) reporter.Report(std::runtime_error("tick failed"));
  };
  reporter.Report(std::runtime_error("tick failed"));
  EXPECT_EQ(view.boxes.size(), 1u);
  EXPECT_EQ(view.lines.size(), 1u);
}

TEST_F(ErrorReporterTest, AFailingEventLogStillShowsTheBoxAndNothingEscapes) {
  view.failEventLog = true;
  reporter.Report(std::runtime_error("paint failed"));
  EXPECT_EQ(view.boxes, (std::vector<std::string>{"paint failed"}));

  view.onBox = [] { throw std::runtime_error("no box either"); };
  reporter.ReportUnknown();
  EXPECT_EQ(view.boxes.size(), 2u);
}

}  // namespace
}  // namespace tallyra::core

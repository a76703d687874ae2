#include "tallyra/ui/LaterWarnings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/fakes/FakeUiThread.h"

namespace tallyra::ui {
namespace {

// The boxes put up, in order; a box runs the loop while it is open, as a
// message box does, and `whileOpen` acts from inside it.
struct Boxes {
  explicit Boxes(fakes::FakeUiThread& ui) : ui(ui) {}
  void Show(const std::string& text) {
    shown.push_back(text);
    if (whileOpen) std::exchange(whileOpen, nullptr)();
    ui.Pump();
  }
  fakes::FakeUiThread& ui;
  std::vector<std::string> shown;
  std::function<void()> whileOpen;
};

TEST(LaterWarnings, AreShownFromTheLoopOneAtATimeEachTextOnce) {
  fakes::FakeUiThread ui;
  Boxes boxes(ui);
  LaterWarnings warnings(ui, [&](const std::string& text) { boxes.Show(text); });
  warnings.Show("余额不足");
  warnings.Show("余额不足");
  warnings.Show("超时");
  EXPECT_TRUE(boxes.shown.empty());  // the caller finishes first

  // While the first box is open, its text is not queued again and the next
  // text waits for it to close.
  boxes.whileOpen = [&] {
    warnings.Show("余额不足");
    warnings.Show("网络断开");
  };
  ui.Pump();
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{"余额不足", "超时", "网络断开"}));
  ui.Pump();
  EXPECT_EQ(boxes.shown.size(), 3u);
}

TEST(LaterWarnings, GoneBeforeTheLoopRunsShowsNothing) {
  fakes::FakeUiThread ui;
  std::vector<std::string> shown;
  {
    LaterWarnings warnings(ui, [&](const std::string& text) { shown.push_back(text); });
    warnings.Show("余额不足");
  }
  ui.Pump();
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace tallyra::ui

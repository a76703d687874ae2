/*
 * Checks that the label board forwards a text to the view only when that label's text changes, and
 * that it keeps each label's last text for reading back.
 */
#include <gtest/gtest.h>

#include "tallyra/core/LabelBoard.h"
#include "tallyra/core/fakes/RecordingView.h"

namespace tallyra::core {
namespace {

// The three expected view writes are OnlineTime's first set, its change to 00:00:01, and
// HostName's set. Repeats of a label's current text are dropped, and each label is compared only
// with its own last text.
TEST(LabelBoardTest, OnlyAChangedTextReachesTheWindow) {
  fakes::RecordingView view;
  LabelBoard labels(view);
  labels.Set(Label::OnlineTime, "");
  labels.Set(Label::OnlineTime, "");
  labels.Set(Label::OnlineTime, "00:00:01");
  labels.Set(Label::OnlineTime, "00:00:01");
  labels.Set(Label::HostName, "00:00:01");
  EXPECT_EQ(view.log.size(), 3u);
  EXPECT_EQ(view.labels[Label::OnlineTime], "00:00:01");
  EXPECT_EQ(labels.Text(Label::HostName), "00:00:01");
}

}  // namespace
}  // namespace tallyra::core

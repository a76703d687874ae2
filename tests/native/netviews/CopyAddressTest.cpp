/*
 * Tests CopyAddressCommand. It asks the detector for the current IP address, shows that address on
 * the label board and copies it to the clipboard. If the copy fails, it shows one message.
 */
#include "tallyra/netviews/CopyAddressCommand.h"

#include <gtest/gtest.h>

#include "common/fakes/FakeClipboard.h"
#include "tallyra/core/fakes/FakeDetectorPort.h"
#include "tallyra/netviews/fakes/RecordingNetViews.h"

namespace tallyra::netviews {
namespace {

// Keeps only the text last given to the IP address label.
struct LabelLog : core::LabelView {
  void SetLabel(core::Label label, std::string_view text) override {
    if (label == core::Label::IpAddress) ipLabel = std::string(text);
  }
  std::string ipLabel;
};

TEST(CopyAddressCommand, CopiesTheDetectorsCurrentAddressNotTheLabelsOlderOne) {
  core::fakes::FakeDetectorPort detector;
  LabelLog window;
  core::LabelBoard labels(window);
  tallyra::fakes::FakeClipboard clipboard;
  fakes::RecordingMessages messages;
  CopyAddressCommand copy(detector, labels, clipboard, messages);

  labels.Set(core::Label::IpAddress, "10.0.0.5");
  detector.ip = "10.0.0.9";
  copy.Run();
  EXPECT_EQ(window.ipLabel, "10.0.0.9");
  EXPECT_EQ(clipboard.content, "10.0.0.9");
  EXPECT_TRUE(messages.shown.empty());

  // A clipboard that refuses the text leads to one message.
  clipboard.works = false;
  copy.Run();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "无法把IP地址复制到剪贴板。");
}

}  // namespace
}  // namespace tallyra::netviews

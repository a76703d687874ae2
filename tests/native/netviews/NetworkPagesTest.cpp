/*
 * Tests NetworkPages, which sends a page about to be shown to the list that belongs to it. The
 * connection list refills on page 1 and the process list on page 3. Every other page index goes on
 * to the remaining page contents.
 */
#include "tallyra/netviews/NetworkPages.h"

#include <gtest/gtest.h>

#include "common/fakes/FakeProcessControl.h"
#include "tallyra/netviews/fakes/RecordingNetViews.h"

namespace tallyra::netviews {
namespace {

// Records each page index passed on to it.
struct OtherPages : core::PageContents {
  void RefreshBeforeShown(int index) override { shown.push_back(index); }
  std::vector<int> shown;
};

TEST(NetworkPages, ShowingAPageRefreshesItsListOnly) {
  fakes::FakeConnectionTables tables;
  fakes::RecordingConnectionView connectionView;
  fakes::FakeRefreshTimer timer;
  ConnectionList connections(tables, connectionView, timer);
  tallyra::fakes::FakeProcessControl control;
  fakes::RecordingProcessView processView;
  fakes::RecordingMessages messages;
  ProcessList processes(control, processView, messages);
  OtherPages others;
  // Only page indexes 1 and 3 have a list of their own.
  NetworkPages pages(connections, processes, others);

  pages.RefreshBeforeShown(1);
  EXPECT_EQ(connectionView.fills, 1);
  EXPECT_EQ(processView.fills, 0);
  pages.RefreshBeforeShown(3);
  EXPECT_EQ(processView.fills, 1);
  // Pages 0, 2 and 4 reach the other contents in order and refill neither list.
  for (int index : {0, 2, 4}) pages.RefreshBeforeShown(index);
  EXPECT_EQ(others.shown, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(connectionView.fills, 1);
  EXPECT_EQ(processView.fills, 1);
}

}  // namespace
}  // namespace tallyra::netviews

#pragma once

#include "tallyra/netviews/RowListView.h"

namespace tallyra::netviews {

// The process list, with its "终止(&T)" button.
class ProcessListView : public RowListView {
 public:
  virtual void SetTerminateEnabled(bool enabled) = 0;
};

}  // namespace tallyra::netviews

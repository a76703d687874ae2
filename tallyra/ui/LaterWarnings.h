#pragma once
// Warnings shown from the message loop instead of from inside the call that
// raised them: the caller (the start-up, the tick) finishes, and the meter
// keeps counting in the box's own message loop.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/platform/UiThread.h"

namespace tallyra::ui {

class LaterWarnings {
 public:
  // `show` puts up the box and returns when it is closed; `ui` runs it.
  LaterWarnings(UiThread& ui, std::function<void(const std::string&)> show);

  // A text already waiting or open is not queued again.
  void Show(std::string_view text);

 private:
  // Shared with the calls handed to the UI thread, which find it gone once
  // this object is.
  struct Queue {
    std::function<void(const std::string&)> show;
    std::deque<std::string> waiting;
    std::string open;
  };
  static void PostNext(UiThread& ui, const std::shared_ptr<Queue>& queue);
  static void ShowNext(UiThread& ui, const std::shared_ptr<Queue>& queue);

  UiThread& ui_;
  std::shared_ptr<Queue> queue_;
};

}  // namespace tallyra::ui

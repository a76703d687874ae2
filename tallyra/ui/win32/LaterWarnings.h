#pragma once
// Warnings shown from the message loop instead of from inside the call that
// raised them: the caller (the start-up, the tick) finishes, and the meter
// keeps counting in the box's own message loop.

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace tallyra::ui::win32 {

class LaterWarnings {
 public:
  // `show` puts up the box and returns when it is closed.
  explicit LaterWarnings(std::function<void(const std::string&)> show);
  ~LaterWarnings();
  LaterWarnings(const LaterWarnings&) = delete;
  LaterWarnings& operator=(const LaterWarnings&) = delete;

  // A text already waiting or open is not queued again.
  void Show(std::string_view text);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void ShowWaiting();

  std::function<void(const std::string&)> show_;
  HWND window_ = nullptr;
  std::deque<std::string> waiting_;
  std::string open_;
};

}  // namespace tallyra::ui::win32

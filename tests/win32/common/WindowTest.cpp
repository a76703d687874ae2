/*
 * Tests the Window base class through ProbeWindow, whose HandleMessage records creation messages,
 * answers WM_USER with 42 and throws on request. The window sees WM_NCCREATE and WM_CREATE. A
 * thrown exception reaches OnError, with null for a thrown non-exception type, while the message
 * returns 0. A paint that throws still clears the update region. The class is registered once with
 * its first icon, and a Window lets go of its handle when it, or its parent, is destroyed.
 */
#include "common/win32/Window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tallyra::win32 {
namespace {

constexpr wchar_t kClass[] = L"TallyraWindowTest";
// Private messages above WM_APP that make the handler throw a std::exception and an int.
constexpr UINT kThrow = WM_APP + 1;
constexpr UINT kThrowOther = WM_APP + 2;

// Throws from its handler on request and keeps what reached OnError.
class ProbeWindow final : public Window {
 public:
  explicit ProbeWindow(HWND parent = nullptr, HICON icon = nullptr,
                       const wchar_t* className = kClass) {
    Create(className,
           {.style = parent ? WS_CHILD : WS_POPUP, .box = {0, 0, 40, 30}, .parent = parent},
           {.icon = icon});
  }
  using Window::Destroy;

  std::vector<UINT> created;
  std::vector<std::string> errors;
  bool throwOnPaint = false;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCCREATE || message == WM_CREATE) created.push_back(message);
    if (message == kThrow) throw std::runtime_error("kaputt");
    if (message == kThrowOther) throw 7;
    if (message == WM_USER) return 42;
    if (message == WM_PAINT && throwOnPaint) throw std::runtime_error("no paint");
    return Default(message, wParam, lParam);
  }
  void OnError(const std::exception* error) noexcept override {
    errors.push_back(error ? error->what() : "?");
  }
};

TEST(Window, TakesItsMessagesFromCreationOnAndReportsWhatItsHandlerThrows) {
  ProbeWindow window;
  ASSERT_NE(window.Handle(), nullptr);
  EXPECT_EQ(window.created, (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
  EXPECT_EQ(SendMessageW(window.Handle(), WM_USER, 0, 0), 42);
  // A throwing handler yields 0 to the sender, and the exception does not leave the window
  // procedure.
  EXPECT_EQ(SendMessageW(window.Handle(), kThrow, 0, 0), 0);
  EXPECT_EQ(SendMessageW(window.Handle(), kThrowOther, 0, 0), 0);
  EXPECT_EQ(window.errors, (std::vector<std::string>{"kaputt", "?"}));
}

TEST(Window, APaintThatThrowsIsNotAskedForAgain) {
  ProbeWindow window;
  window.throwOnPaint = true;
  ShowWindow(window.Handle(), SW_SHOWNA);
  InvalidateRect(window.Handle(), nullptr, FALSE);
  UpdateWindow(window.Handle());
  EXPECT_FALSE(GetUpdateRect(window.Handle(), nullptr, FALSE));
  EXPECT_EQ(window.errors, (std::vector<std::string>{"no paint"}));
}

// The class is registered once, with the icon of its first window.
TEST(Window, RegistersItsClassOnceWithItsIcon) {
  HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
  constexpr wchar_t kIconClass[] = L"TallyraWindowIconTest";
  ProbeWindow first(nullptr, icon, kIconClass);
  // second passes no icon, yet its class carries first's icon because the class already exists.
  ProbeWindow second(nullptr, nullptr, kIconClass);
  ASSERT_NE(second.Handle(), nullptr);
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(second.Handle(), GCLP_HICON)), icon);
}

TEST(Window, LetsGoOfAWindowDestroyedWithItsParentOrByItsOwner) {
  ProbeWindow parent;
  ProbeWindow child(parent.Handle());
  HWND childWindow = child.Handle();
  ASSERT_NE(childWindow, nullptr);
  // Destroying the parent destroys the child with it, and the child's Window must drop its handle
  // then.
  parent.Destroy();
  EXPECT_EQ(parent.Handle(), nullptr);
  EXPECT_EQ(child.Handle(), nullptr);
  EXPECT_FALSE(IsWindow(childWindow));
}

TEST(Window, DestroysItsWindowWhenItGoes) {
  HWND window = nullptr;
  {
    ProbeWindow probe;
    window = probe.Handle();
    ASSERT_TRUE(IsWindow(window));
  }
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace tallyra::win32

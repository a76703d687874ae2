#pragma once
// The dialog "选项": a tree of the pages on the left, the page on the right,
// OK and Cancel below. Modal and owned by the main window; it shows what
// the presenter sets and forwards every edit to it.

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/win32/Gdi.h"
#include "tallyra/options/OptionsPresenter.h"
#include "tallyra/options/OptionsView.h"

namespace tallyra::options::win32 {

class OptionsDialog final : public OptionsView {
 public:
  // `font`: the main window's font at the time the dialog opens.
  OptionsDialog(HWND owner, std::function<HFONT()> font);
  void Bind(OptionsPresenter& presenter) { presenter_ = &presenter; }

  bool ShowModal() override;
  void ShowPage(OptionsPage page) override;
  void SetText(TextField field, std::string_view text) override;
  void SetChecked(CheckBox box, bool checked) override;
  void SetConnectionType(int index) override;
  void SetUsedTimeEditable(bool editable) override;
  void SetButtonEnabled(OptionsButton button, bool enabled) override;
  void SetKeywords(const std::vector<std::string>& keywords) override;
  void SetServers(const std::vector<std::string>& servers,
                  const std::vector<bool>& checked) override;
  void SetServerChecked(int line, bool checked) override;
  void FocusField(TextField field) override;
  void ShowWarning(std::string_view text) override;
  std::optional<std::string> AskOpenPath(std::string_view title, std::string_view filter) override;

  // The dialog while it is shown, for tests that drive it.
  HWND Handle() const { return dialog_; }

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Build();
  void BuildTree();
  void OnCommand(int id, int code, HWND control);
  void OnNotify(const NMHDR& header);
  void OnFieldLeft(TextField field);
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  RECT ScaledBox(RECT box, POINT origin) const;
  HWND AddControl(const wchar_t* type, std::string_view text, DWORD style, DWORD exStyle, RECT box,
                  int id, HFONT font);

  HWND owner_;
  std::function<HFONT()> currentFont_;
  HFONT font_ = nullptr;
  OptionsPresenter* presenter_ = nullptr;
  HWND dialog_ = nullptr;
  HWND tips_ = nullptr;
  int dpi_ = 96;
  tallyra::win32::UniqueFont bold_;
  std::array<HTREEITEM, kPageCount> pageItems_{};
  std::vector<std::pair<HWND, OptionsPage>> pageControls_;
  // Set while the window itself changes a control, whose notices are then
  // not the user's.
  bool updating_ = false;
  // The field a failed check gave the focus back to: leaving other fields
  // on the way there is not the user's doing.
  HWND returnedTo_ = nullptr;
};

}  // namespace tallyra::options::win32

/*
 * Builds the "LiveUpdate" dialog from an empty dialog and ties it to UpdateCheck. ShowModal passes
 * a Start record through WM_INITDIALOG. DialogProc keeps that record in DWLP_USER and creates the
 * DialogWindow there. The window lays out controls scaled from 96-DPI coordinates and implements
 * UpdateCheckView by changing those controls. Button commands go to the check, and Close destroys
 * the check before ending the dialog. The white header band comes from WM_PAINT and
 * WM_CTLCOLORSTATIC.
 */
#include "tallyra/update/win32/UpdateDialog.h"

#include <memory>
#include <optional>
#include <string_view>

#include "common/win32/CentredWindow.h"
#include "common/win32/EmptyDialog.h"
#include "common/win32/Gdi.h"
#include "common/win32/Wide.h"
#include "tallyra/update/UpdateTexts.h"

namespace tallyra::update::win32 {
namespace {

using tallyra::win32::ToWide;
using tallyra::win32::UniqueBrush;
using tallyra::win32::UniqueFont;

// Client area and layout at 96 DPI.
constexpr int kWidth = 337;
constexpr int kHeight = 231;
constexpr int kBandHeight = 58;

// Ids count up from 100; the two separator lines use -1 and never reach Command.
enum ControlId : int {
  kHeading = 100,
  kBody,
  kNews,
  kStatus,
  kNext,
  kDownload,
  kClose,
};

class DialogWindow final : public UpdateCheckView {
 public:
  DialogWindow(HWND dialog, HFONT font, const UpdateCheckPorts& ports)
      : dialog_(dialog), font_(font), check_(std::in_place, *this, ports) {
    Build();
    // Shown runs after Build, so the controls exist to receive its texts.
    check_->Shown();
  }

  void SetHeadings(std::string_view heading, std::string_view body) override {
    SetText(kHeading, heading);
    SetText(kBody, body);
  }
  void SetStatus(std::string_view text) override { SetText(kStatus, text); }
  void ShowNews(const std::vector<std::string>& lines) override {
    HWND list = Item(kNews);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : lines)
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(line).c_str()));
    ShowWindow(list, SW_SHOW);
  }
  void HideNews() override { ShowWindow(Item(kNews), SW_HIDE); }
  void SetNextEnabled(bool enabled) override { EnableWindow(Item(kNext), enabled); }
  void ShowDownloadButton() override {
    ShowWindow(Item(kNext), SW_HIDE);
    ShowWindow(Item(kDownload), SW_SHOW);
    SetFocus(Item(kDownload));
  }

  // The dialog procedure's share; true when the message was handled.
  bool Command(int id) {
    switch (id) {
      case kNext:
        check_->NextClicked();
        return true;
      case kDownload:
        check_->DownloadClicked();
        return true;
      case kClose:
        // The check goes first, so that no answer arrives at a closing window.
        check_.reset();
        EndDialog(dialog_, IDOK);
        return true;
      default:
        return false;
    }
  }
  HBRUSH StaticColour(HWND control, HDC dc) {
    const int id = GetDlgCtrlID(control);
    // Returning null leaves every other static with the default colours.
    if (id != kHeading && id != kBody) return nullptr;
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    return white_.get();
  }
  void PaintBand() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog_, &paint);
    // For example, at 144 DPI the band is MulDiv(58, 144, 96) = 87 pixels high.
    RECT band{0, 0, Scaled(kWidth), Scaled(kBandHeight)};
    FillRect(dc, &band, white_.get());
    EndPaint(dialog_, &paint);
  }

 private:
  // MulDiv rounds to nearest; for example, 337 at 120 DPI gives 421.
  int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  void SetText(int id, std::string_view text) { SetWindowTextW(Item(id), ToWide(text).c_str()); }

  HWND Add(const wchar_t* type, std::string_view text, DWORD style, RECT box, int id, HFONT font,
           DWORD exStyle = 0) {
    HWND control = CreateWindowExW(
        exStyle, type, ToWide(text).c_str(), WS_CHILD | style, Scaled(box.left), Scaled(box.top),
        Scaled(box.right - box.left), Scaled(box.bottom - box.top), dialog_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
  }

  void Build() {
    HDC screen = GetDC(nullptr);
    // The vertical screen DPI is used to scale both axes.
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTW face{};
    // The bold face copies the dialog font with a heavier weight. bold_ owns it, while font_
    // belongs to the caller.
    GetObjectW(font_, sizeof face, &face);
    face.lfWeight = FW_BOLD;
    bold_.reset(CreateFontIndirectW(&face));
    SetWindowTextW(dialog_, ToWide(kDialogCaption).c_str());

    tallyra::win32::CentreOnScreen(dialog_, Scaled(kWidth), Scaled(kHeight), HWND_TOPMOST);

    constexpr DWORD kLabel = WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP;
    Add(L"STATIC", "", kLabel, RECT{16, 10, 328, 28}, kHeading, bold_.get());
    Add(L"STATIC", "", kLabel, RECT{32, 32, 328, 50}, kBody, font_);
    Add(L"STATIC", "", WS_VISIBLE | SS_ETCHEDHORZ, RECT{0, kBandHeight, kWidth, kBandHeight + 2},
        -1, font_);
    // Without WS_VISIBLE the list stays hidden until ShowNews.
    Add(L"LISTBOX", "", WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOSEL,
        RECT{16, 68, 321, 176}, kNews, font_, WS_EX_CLIENTEDGE);
    Add(L"STATIC", "", WS_VISIBLE | SS_ETCHEDHORZ, RECT{8, 186, 329, 188}, -1, font_);
    // Two lines: a request error's text may be long.
    Add(L"STATIC", "", WS_VISIBLE | SS_NOPREFIX | SS_LEFT, RECT{10, 193, 162, 229}, kStatus, font_);
    HWND next = Add(L"BUTTON", kNextButton, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                    RECT{166, 195, 248, 221}, kNext, font_);
    // The download button shares Next's rectangle and stays hidden until ShowDownloadButton swaps
    // the two.
    Add(L"BUTTON", kDownloadButton, WS_TABSTOP | BS_PUSHBUTTON, RECT{166, 195, 248, 221}, kDownload,
        font_);
    Add(L"BUTTON", kCloseButton, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, RECT{254, 195, 327, 221},
        kClose, font_);
    SetFocus(next);
  }

  HWND dialog_;
  HFONT font_;
  int dpi_ = 96;
  UniqueFont bold_;
  UniqueBrush white_{CreateSolidBrush(RGB(255, 255, 255))};
  std::optional<UpdateCheck> check_;
};

struct Start {
  HFONT font;
  const UpdateCheckPorts* ports;
  std::unique_ptr<DialogWindow> window;
};

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Before WM_INITDIALOG the slot has not been set, so early messages find start null and are left
  // unhandled.
  auto* start = reinterpret_cast<Start*>(GetWindowLongPtrW(dialog, DWLP_USER));
  try {
    switch (message) {
      case WM_INITDIALOG: {
        start = reinterpret_cast<Start*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        start->window = std::make_unique<DialogWindow>(dialog, start->font, *start->ports);
        // The focus was already set in Build; returning TRUE would let the dialog manager move it.
        return FALSE;  // the focus is set
      }
      case WM_PAINT:
        if (!start || !start->window) return FALSE;
        start->window->PaintBand();
        return TRUE;
      case WM_CTLCOLORSTATIC:
        if (!start || !start->window) return FALSE;
        return reinterpret_cast<INT_PTR>(start->window->StaticColour(
            reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
      case WM_COMMAND:
        // Escape and the window's close request do nothing: "关闭(&C)" closes.
        return start && start->window && start->window->Command(LOWORD(wParam));
    }
  } catch (...) {
    // Best effort: the dialog stays usable and "关闭(&C)" still closes it.
  }
  return FALSE;
}

}  // namespace

void UpdateDialog::ShowModal() {
  // DialogProc reads start through DWLP_USER, so it must outlive the dialog; its unique_ptr owns
  // the DialogWindow, which is destroyed when start goes out of scope.
  Start start{font_, &ports_, nullptr};
  tallyra::win32::ShowEmptyDialog(owner_, WS_CAPTION, WS_EX_TOPMOST, DialogProc,
                                  reinterpret_cast<LPARAM>(&start));
}

}  // namespace tallyra::update::win32

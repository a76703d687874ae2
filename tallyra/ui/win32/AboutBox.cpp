/*
 * Builds the about box at run time inside an empty dialog. ShowAboutBox keeps an AboutState on its
 * own stack and passes its address as the init parameter. AboutProc stores that address in
 * DWLP_USER on WM_INITDIALOG, and Build then creates every control from 96-DPI coordinates scaled
 * to the screen. The link statics get consecutive ids and are drawn blue with a hand cursor. A
 * click on one passes its index to openLink.
 */
#include "tallyra/ui/win32/AboutBox.h"

#include <array>
#include <string_view>

#include "common/win32/CentredWindow.h"
#include "common/win32/EmptyDialog.h"
#include "common/win32/Gdi.h"
#include "common/win32/Wide.h"
#include "tallyra/core/WebLinks.h"
#include "tallyra/ui/win32/Art.h"

namespace tallyra::ui::win32 {
namespace {

using tallyra::win32::ToWide;
using tallyra::win32::UniqueFont;

// Link number n gets id 100 + n. IsLink and the index passed to openLink both depend on this
// range.
constexpr int kFirstLinkId = 100;
// Box size in 96-DPI pixels, scaled when the box is centred.
constexpr int kWidth = 320;
constexpr int kHeight = 220;

// The caller's font is only borrowed. The bold and underlined variants and the icon are made in
// Build and belong to the state. dpi stays at 96 until Build reads the screen.
struct AboutState {
  HFONT font;
  const std::function<void(std::size_t)>* openLink;
  UniqueFont bold;
  UniqueFont underlined;
  UniqueIcon icon;
  int dpi = 96;
};

// For example, 20 pixels at 144 DPI gives 30.
int Scaled(const AboutState& state, int pixels) { return MulDiv(pixels, state.dpi, 96); }

// Copies the face of `font`. Asking for bold sets FW_BOLD, and otherwise the face keeps its own
// weight. Underline is always set explicitly, on or off.
UniqueFont VariantOf(HFONT font, bool bold, bool underline) {
  LOGFONTW face{};
  GetObjectW(font, sizeof face, &face);
  if (bold) face.lfWeight = FW_BOLD;
  face.lfUnderline = underline ? TRUE : FALSE;
  return UniqueFont(CreateFontIndirectW(&face));
}

HWND AddControl(HWND dialog, const AboutState& state, const wchar_t* type, std::string_view text,
                DWORD style, RECT box, int id, HFONT font) {
  // `box` is in 96-DPI units and its width and height come from its differences. RECT{72, 20, 300,
  // 40} at 120 DPI gives x 90, y 25, width 285 and height 25.
  HWND control = CreateWindowExW(
      0, type, ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style, Scaled(state, box.left),
      Scaled(state, box.top), Scaled(state, box.right - box.left),
      Scaled(state, box.bottom - box.top), dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void Build(HWND dialog, AboutState& state) {
  HDC screen = GetDC(nullptr);
  // The box is scaled by the screen's vertical DPI.
  state.dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  state.bold = VariantOf(state.font, true, false);
  state.underlined = VariantOf(state.font, false, true);
  SetWindowTextW(dialog, ToWide(core::kAboutCaption).c_str());

  tallyra::win32::CentreOnScreen(dialog, Scaled(state, kWidth), Scaled(state, kHeight),
                                 HWND_TOPMOST);

  // Frame -1 draws the idle meter icon at 32 pixels scaled, which fits the 32-unit icon static
  // below.
  state.icon = MakeMeterIcon(Scaled(state, 32), -1);
  HWND icon =
      AddControl(dialog, state, L"STATIC", "", SS_ICON, RECT{20, 20, 52, 52}, -1, state.font);
  SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(state.icon.get()), 0);
  AddControl(dialog, state, L"STATIC", core::kAboutProduct, SS_NOPREFIX, RECT{72, 20, 300, 40}, -1,
             state.bold.get());
  AddControl(dialog, state, L"STATIC", core::kAboutVersion, SS_NOPREFIX, RECT{72, 44, 300, 62}, -1,
             state.font);
  AddControl(dialog, state, L"STATIC", core::kAboutPlatform, SS_NOPREFIX, RECT{72, 64, 300, 82}, -1,
             state.font);
  for (int index = 0; index < static_cast<int>(core::kAboutLinks.size()); ++index) {
    // Links are stacked 22 units apart from 94, so the second one starts at 116.
    const int top = 94 + index * 22;
    AddControl(dialog, state, L"STATIC", core::kAboutLinks[index].text, SS_NOPREFIX | SS_NOTIFY,
               RECT{72, top, 300, top + 18}, kFirstLinkId + index, state.underlined.get());
  }
  HWND ok = AddControl(dialog, state, L"BUTTON", core::kAboutOk, WS_TABSTOP | BS_DEFPUSHBUTTON,
                       RECT{120, 174, 200, 202}, IDOK, state.font);
  SetFocus(ok);
}

bool IsLink(int id) {
  return id >= kFirstLinkId && id < kFirstLinkId + static_cast<int>(core::kAboutLinks.size());
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // This is null until WM_INITDIALOG stores the state, so messages before it must not use the
  // state, hence the check on WM_COMMAND.
  auto* state = reinterpret_cast<AboutState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      Build(dialog, *reinterpret_cast<AboutState*>(lParam));
      return FALSE;  // the focus is set
    case WM_CTLCOLORSTATIC:
      // Non-link statics return FALSE and keep the default colours. Links get blue text on a
      // transparent background over the button-face brush.
      if (!IsLink(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))) return FALSE;
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0xCC));
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_SETCURSOR:
      // wParam is the window under the cursor. Setting DWLP_MSGRESULT to TRUE tells the system
      // that the cursor is already set.
      if (!IsLink(GetDlgCtrlID(reinterpret_cast<HWND>(wParam)))) return FALSE;
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // OK, Escape and the close box all end the dialog, returning their id.
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
      } else if (state && IsLink(id) && HIWORD(wParam) == STN_CLICKED) {
        // The index is the id minus the base, so id 101 opens link 1 of core::kAboutLinks.
        try {
          (*state->openLink)(static_cast<std::size_t>(id - kFirstLinkId));
        } catch (...) {
          // Opening a link is best effort; the box stays usable.
        }
      }
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

void ShowAboutBox(HWND owner, HFONT font, const std::function<void(std::size_t)>& openLink) {
  // The three owned handles start empty and are filled by Build. The state lives on this frame
  // while the dialog runs.
  AboutState state{font, &openLink, nullptr, nullptr, nullptr};
  tallyra::win32::ShowEmptyDialog(owner, WS_CAPTION | WS_SYSMENU, WS_EX_TOPMOST, AboutProc,
                                  reinterpret_cast<LPARAM>(&state));
}

}  // namespace tallyra::ui::win32

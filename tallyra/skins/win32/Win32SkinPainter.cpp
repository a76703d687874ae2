/*
 * Skins a window tree by subclassing each window and answering its colour, erase, paint and
 * custom-draw messages from the current SkinLook. Attach records a root with its SkinElement, and
 * every descendant under it, in windows_. PaintSkin and PaintPlainLook swap look_ and call
 * Refresh, which re-attaches new children, restyles each control's font, theme and colours, then
 * redraws the roots. While look_ is set, Handle routes messages by ControlKind: parents colour
 * their children through the WM_CTLCOLOR messages, push buttons, group boxes and status bars are
 * drawn entirely here, and list views get per-item colours. With look_ empty, only destruction and
 * setting changes are acted on.
 */
#include "tallyra/skins/win32/Win32SkinPainter.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <string>
#include <utility>
#include <vector>

#include "common/win32/WindowSubclass.h"

namespace tallyra::skins::win32 {
namespace {

using tallyra::win32::SelectedObject;
using tallyra::win32::UniqueBrush;

enum class ControlKind {
  None,
  PushButton,
  GroupBox,
  OtherButton,
  Text,
  List,
  ListView,
  StatusBar,
  Toolbar,
  Progress,
  Other
};

// Class names are compared without case. Push and default push buttons, and check or radio boxes
// drawn push-like, become PushButton; group boxes are kept apart, and every other button is
// OtherButton. A class not listed gives None, which Erase treats as a possible container.
ControlKind KindOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  const std::wstring_view cls(name);
  const auto is = [&](std::wstring_view other) {
    return CompareStringOrdinal(cls.data(), int(cls.size()), other.data(), int(other.size()),
                                TRUE) == CSTR_EQUAL;
  };
  if (is(WC_BUTTONW)) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR type = style & BS_TYPEMASK;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) return ControlKind::PushButton;
    if ((style & BS_PUSHLIKE) && type != BS_GROUPBOX && type != BS_OWNERDRAW)
      return ControlKind::PushButton;
    if (type == BS_GROUPBOX) return ControlKind::GroupBox;
    return ControlKind::OtherButton;
  }
  if (is(WC_STATICW)) return ControlKind::Text;
  if (is(WC_LISTBOXW) || is(WC_COMBOBOXW) || is(WC_EDITW) || is(L"ComboLBox"))
    return ControlKind::List;
  if (is(WC_LISTVIEWW)) return ControlKind::ListView;
  if (is(STATUSCLASSNAMEW)) return ControlKind::StatusBar;
  if (is(TOOLBARCLASSNAMEW)) return ControlKind::Toolbar;
  if (is(PROGRESS_CLASSW)) return ControlKind::Progress;
  if (is(WC_HEADERW) || is(TOOLTIPS_CLASSW) || is(DATETIMEPICK_CLASSW) || is(TRACKBAR_CLASSW) ||
      is(UPDOWN_CLASSW) || is(WC_TABCONTROLW) || is(WC_TREEVIEWW) || is(WC_SCROLLBARW))
    return ControlKind::Other;
  return ControlKind::None;
}

// Where `child`'s client origin lies in `parent`'s client area.
POINT OffsetIn(HWND parent, HWND child) {
  POINT origin{0, 0};
  MapWindowPoints(child, parent, &origin, 1);
  return origin;
}

std::wstring TextOf(HWND window) {
  // One extra character leaves room for the terminating NUL; the string is then cut to what
  // GetWindowTextW actually copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

void PaintStatusBar(HWND bar, HDC dc, const ElementLook& look) {
  RECT client{};
  GetClientRect(bar, &client);
  // The whole client area is filled first, so gaps between parts also show the skin background.
  FillRect(dc, &client, look.background);
  SetBkMode(dc, TRANSPARENT);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0));
  SelectedObject selected(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  UniqueBrush separator(CreateSolidBrush(Blend(look.text, look.backgroundColor)));
  const int parts = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0));
  for (int part = 0; part < parts; ++part) {
    RECT area{};
    SendMessageW(bar, SB_GETRECT, WPARAM(part), reinterpret_cast<LPARAM>(&area));
    const LRESULT lengthAndType = SendMessageW(bar, SB_GETTEXTLENGTHW, WPARAM(part), 0);
    SetTextColor(dc, look.text);
    // For an owner-drawn part, SB_GETTEXTW returns the part's data value rather than text, and
    // that value is passed on as itemData.
    if (HIWORD(lengthAndType) & SBT_OWNERDRAW) {
      // What the bar itself does for an owner-drawn part, on our background.
      DRAWITEMSTRUCT item{};
      item.CtlID = UINT(GetDlgCtrlID(bar));
      item.itemID = UINT(part);
      item.itemAction = ODA_DRAWENTIRE;
      item.hwndItem = bar;
      item.hDC = dc;
      item.rcItem = area;
      item.itemData = ULONG_PTR(SendMessageW(bar, SB_GETTEXTW, WPARAM(part), 0));
      SendMessageW(GetParent(bar), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    } else {
      // The high word of the earlier result carries the part's type flags and the low word its
      // text length, which sizes this buffer with room for the NUL.
      std::wstring text(LOWORD(lengthAndType) + 1u, L'\0');
      SendMessageW(bar, SB_GETTEXTW, WPARAM(part), reinterpret_cast<LPARAM>(text.data()));
      RECT inset = area;
      // The text is inset 4 pixels on each side of the part.
      InflateRect(&inset, -4, 0);
      DrawTextW(dc, text.c_str(), -1, &inset,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // A one-pixel separator at each part's right edge, 2 pixels short of the top and bottom, is
    // drawn between parts but not after the last.
    if (part + 1 < parts) {
      RECT line{area.right, area.top + 2, area.right + 1, area.bottom - 2};
      FillRect(dc, &line, separator.get());
    }
  }
}

}  // namespace

Win32SkinPainter::Win32SkinPainter(std::function<bool()> highContrast)
    : highContrast_(std::move(highContrast)) {}

Win32SkinPainter::~Win32SkinPainter() {
  // Every window still tracked is un-subclassed, so none calls back into the destroyed painter.
  for (const auto& [window, attached] : windows_) tallyra::win32::RemoveSubclass(window);
}

bool Win32SkinPainter::SystemHighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  // True only when the query succeeds and the high-contrast flag is set.
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

void Win32SkinPainter::Attach(HWND root, SkinElement element) {
  // The root takes its element and the root flag. EnumChildWindows then visits all descendants,
  // and a window already tracked keeps its entry, so a nested root attached earlier keeps its own
  // element.
  AttachOne(root, element, true);
  EnumChildWindows(
      root,
      [](HWND child, LPARAM self) {
        auto* painter = reinterpret_cast<Win32SkinPainter*>(self);
        if (!painter->windows_.contains(child))
          painter->AttachOne(child, SkinElement::Window, false);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(this));
}

void Win32SkinPainter::AttachOne(HWND window, SkinElement element, bool root) {
  auto found = windows_.find(window);
  if (found != windows_.end()) {
    found->second.element = element;
    // Re-attaching updates the element, and the root flag, once set, is never cleared.
    found->second.root = found->second.root || root;
    return;
  }
  // A window that cannot be subclassed keeps the system's look.
  if (!tallyra::win32::AddSubclass(window, &Win32SkinPainter::SubclassProc, this)) return;
  // The control's own font is recorded before any skin font replaces it, so Restyle can put it
  // back when the skin goes.
  const HFONT own = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  windows_.emplace(window, Attached{element, root, own});
  // A window attached while a skin is showing is styled at once.
  if (look_) Restyle(window, windows_.at(window));
}

void Win32SkinPainter::PaintSkin(const Skin& skin) {
  // The old look's fonts live until the controls hold the new ones.
  std::unique_ptr<SkinLook> old = std::exchange(look_, std::make_unique<SkinLook>(skin));
  Refresh();
}

void Win32SkinPainter::PaintPlainLook() {
  // The controls let go of the skin's fonts before they are deleted.
  std::unique_ptr<SkinLook> old = std::move(look_);
  Refresh();
}

void Win32SkinPainter::Refresh() {
  // Roots are copied out first because Attach adds entries to windows_ while it enumerates
  // children.
  std::vector<HWND> roots;
  for (const auto& [window, attached] : windows_)
    if (attached.root) roots.push_back(window);
  // Re-attaching picks up controls created since the last refresh.
  for (HWND root : roots) Attach(root, windows_.at(root).element);
  for (const auto& [window, attached] : windows_) Restyle(window, attached);
  for (HWND root : roots)
    RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void Win32SkinPainter::Restyle(HWND window, const Attached& attached) {
  const ControlKind kind = KindOf(window);
  // Windows of an unlisted class get no font, theme or colour change here; their background comes
  // from Erase.
  if (kind == ControlKind::None) return;
  const SkinElement element = ControlElement(window);
  // The skin's font for the control's element wins. Without a skin, or without a font in it, the
  // font recorded at attach time is put back, and if that is null too, nothing is sent.
  HFONT font = look_ && look_->Of(element).font ? look_->Of(element).font : attached.ownFont;
  if (font) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A themed control draws its own colours; the skin needs the classic one.
  if (kind == ControlKind::OtherButton || kind == ControlKind::GroupBox ||
      kind == ControlKind::StatusBar || kind == ControlKind::Progress)
    SetWindowTheme(window, look_ ? L"" : nullptr, look_ ? L"" : nullptr);
  // Edit and combo boxes keep the colours they drew with until their frame
  // is worked out again (seen on the task plan page under Wine).
  if (kind == ControlKind::List)
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (kind == ControlKind::ListView) {
    // Without a skin, list views go back to the system window colours.
    const COLORREF background =
        look_ ? look_->Of(element).backgroundColor : GetSysColor(COLOR_WINDOW);
    ListView_SetBkColor(window, background);
    ListView_SetTextBkColor(window, background);
    ListView_SetTextColor(window, look_ ? look_->Of(element).text : GetSysColor(COLOR_WINDOWTEXT));
  } else if (kind == ControlKind::Progress) {
    // CLR_DEFAULT hands the bar's colours back to the system; with a skin, the bar uses the
    // element's highlight colour.
    SendMessageW(window, PBM_SETBKCOLOR, 0,
                 look_ ? LPARAM(look_->Of(element).backgroundColor) : LPARAM(CLR_DEFAULT));
    SendMessageW(window, PBM_SETBARCOLOR, 0,
                 look_ ? LPARAM(look_->Of(element).highlight) : LPARAM(CLR_DEFAULT));
  }
}

std::optional<SkinElement> Win32SkinPainter::ElementOf(HWND window) const {
  // Walks up from the window itself to the nearest tracked root and returns that root's element,
  // or none when no ancestor is a root.
  for (HWND at = window; at; at = GetParent(at)) {
    auto found = windows_.find(at);
    if (found != windows_.end() && found->second.root) return found->second.element;
  }
  return std::nullopt;
}

SkinElement Win32SkinPainter::ControlElement(HWND control) const {
  switch (KindOf(control)) {
    case ControlKind::PushButton:
      return SkinElement::Buttons;
    case ControlKind::List:
    case ControlKind::ListView:
      return SkinElement::Lists;
    case ControlKind::StatusBar:
      return SkinElement::StatusBar;
    default:
      // Other controls take the element of the root above them: a static text inside a root
      // attached as Pages is drawn with the Pages look.
      return ElementOf(GetParent(control)).value_or(SkinElement::Window);
  }
}

HBRUSH Win32SkinPainter::ControlColors(HWND control, HDC dc) {
  const SkinElement element = ControlElement(control);
  // Handle reaches this only while look_ is set, since it returns before the colour messages when
  // there is no skin.
  const ElementLook& look = look_->Of(element);
  // Disabled controls get text half way towards the background.
  SetTextColor(dc, IsWindowEnabled(control) ? look.text : Blend(look.text, look.backgroundColor));
  SetBkColor(dc, look.backgroundColor);
  if (look.tiled) {
    // The picture continues under the control as it runs behind it.
    SetBkMode(dc, TRANSPARENT);
    const POINT offset = OffsetIn(GetParent(control), control);
    // Shifting the brush origin by the control's offset keeps the pattern aligned with the
    // parent's: a control at (40,20) sets the origin to (-40,-20), so its top-left pixel shows the
    // bitmap pixel the parent shows there.
    SetBrushOrgEx(dc, -offset.x, -offset.y, nullptr);
  }
  return look.background;
}

bool Win32SkinPainter::Erase(HWND window, HDC dc) {
  const ControlKind kind = KindOf(window);
  // A window of unknown class counts as a container when it is a root or its class has a
  // background brush; other windows except toolbars return false and keep their own erase.
  const bool container = kind == ControlKind::None &&
                         (windows_.at(window).root || GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
  if (!container && kind != ControlKind::Toolbar) return false;
  const ElementLook& look = look_->Of(
      kind == ControlKind::Toolbar ? ElementOf(GetParent(window)).value_or(SkinElement::Window)
                                   : ElementOf(window).value_or(SkinElement::Window));
  RECT client{};
  GetClientRect(window, &client);
  // Only the toolbar is offset; a container fills with the brush aligned to its own origin.
  if (look.tiled && kind == ControlKind::Toolbar) {
    const POINT offset = OffsetIn(GetParent(window), window);
    SetBrushOrgEx(dc, -offset.x, -offset.y, nullptr);
  }
  FillRect(dc, &client, look.background);
  return true;
}

void Win32SkinPainter::DrawGroupBox(HWND box, HDC dc) const {
  // The frame and the caption only: the box is transparent, the controls
  // inside it are its siblings.
  const ElementLook& look = look_->Of(ControlElement(box));
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
  SelectedObject selected(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring caption = TextOf(box);
  SIZE text{};
  // The height of one glyph sets the line height, and the caption's extent, measured next, sets
  // the band's width.
  GetTextExtentPoint32W(dc, L"国", 1, &text);
  const int lineHeight = text.cy;
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  RECT area{};
  GetClientRect(box, &area);
  // The frame's top runs through the middle of the caption line: with a line height of 18, the
  // frame starts 9 pixels down and the caption is indented by 12.
  RECT frame{area.left, area.top + lineHeight / 2, area.right, area.bottom};
  UniqueBrush line(CreateSolidBrush(Blend(look.text, look.backgroundColor)));
  FrameRect(dc, &frame, line.get());
  if (caption.empty()) return;
  const int indent = lineHeight * 2 / 3;
  RECT band{area.left + indent - 2, area.top, area.left + indent + text.cx + 2,
            area.top + lineHeight};
  if (look.tiled) {
    const POINT offset = OffsetIn(GetParent(box), box);
    SetBrushOrgEx(dc, -offset.x, -offset.y, nullptr);
  }
  // The band, 2 pixels wider than the caption on each side, is filled with the background so the
  // frame line does not show behind the caption.
  FillRect(dc, &band, look.background);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, IsWindowEnabled(box) ? look.text : Blend(look.text, look.backgroundColor));
  RECT label{area.left + indent, area.top, area.right, area.top + lineHeight};
  DrawTextW(dc, caption.c_str(), -1, &label, DT_SINGLELINE | DT_NOPREFIX);
}

void Win32SkinPainter::DrawButton(HWND button, HDC dc) const {
  const ElementLook& look = look_->Of(SkinElement::Buttons);
  const LRESULT state = SendMessageW(button, BM_GETSTATE, 0, 0);
  // A checked push-like box is drawn pressed, just like a button held down.
  const bool down = (state & BST_PUSHED) || (state & BST_CHECKED);
  RECT area{};
  GetClientRect(button, &area);
  UniqueBrush face(CreateSolidBrush(down ? look.highlight : look.backgroundColor));
  // Up, the face uses the element's brush, which may be the tiled picture; down, it is a solid
  // highlight.
  FillRect(dc, &area, down ? face.get() : look.background);
  UniqueBrush frame(
      CreateSolidBrush(down ? look.highlight : Blend(look.text, look.backgroundColor)));
  FrameRect(dc, &area, frame.get());
  const COLORREF text = down ? look.highlightText : look.text;
  SetTextColor(dc, IsWindowEnabled(button) ? text : Blend(text, look.backgroundColor));
  SetBkMode(dc, TRANSPARENT);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
  SelectedObject selected(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring caption = TextOf(button);
  DrawTextW(dc, caption.c_str(), -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // The focus rectangle sits 3 pixels inside the frame.
  if (state & BST_FOCUS) {
    InflateRect(&area, -3, -3);
    DrawFocusRect(dc, &area);
  }
}

LRESULT Win32SkinPainter::SubclassProc(void* self, HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam, bool& handled) {
  // Exceptions are stopped here, at the boundary into the window procedure.
  try {
    return static_cast<Win32SkinPainter*>(self)->Handle(window, message, wParam, lParam, handled);
  } catch (...) {
    // Drawing falls back to the system's own.
    handled = false;
    return 0;
  }
}

LRESULT Win32SkinPainter::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 bool& handled) {
  if (message == WM_NCDESTROY) {
    // The entry goes with the window's last message, so windows_ tracks only windows still alive.
    windows_.erase(window);
    return 0;
  }
  if (message == WM_SETTINGCHANGE || message == WM_SYSCOLORCHANGE || message == WM_THEMECHANGED) {
    // Only roots report, so one setting change gives one call per root rather than one per
    // control; the callback receives the state returned by highContrast_.
    if (onHighContrast_ && windows_.at(window).root) onHighContrast_(highContrast_());
    return 0;
  }
  // Without a skin, every other message goes to the system untouched.
  if (!look_) return 0;
  switch (message) {
    // These messages arrive at the parent, with the child in lParam and its DC in wParam; the
    // returned brush paints the child's background.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
      handled = true;
      return reinterpret_cast<LRESULT>(
          ControlColors(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
    case WM_ERASEBKGND:
      // A push button's face is painted entirely in WM_PAINT, so its erase is skipped and reported
      // as done.
      if (KindOf(window) == ControlKind::PushButton) {
        handled = true;
        return 1;
      }
      // Whether the erase counts as handled follows Erase; when Erase declines, handled stays
      // false.
      handled = Erase(window, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      const ControlKind kind = KindOf(window);
      if (kind != ControlKind::PushButton && kind != ControlKind::GroupBox &&
          kind != ControlKind::StatusBar)
        return 0;
      handled = true;
      PAINTSTRUCT paint{};
      // WM_PRINTCLIENT supplies its DC in wParam and needs no BeginPaint and EndPaint pair.
      HDC dc = message == WM_PAINT ? BeginPaint(window, &paint) : reinterpret_cast<HDC>(wParam);
      if (kind == ControlKind::PushButton)
        DrawButton(window, dc);
      else if (kind == ControlKind::GroupBox)
        DrawGroupBox(window, dc);
      else
        PaintStatusBar(window, dc, look_->Of(SkinElement::StatusBar));
      if (message == WM_PAINT) EndPaint(window, &paint);
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->code != NM_CUSTOMDRAW || KindOf(header->hwndFrom) != ControlKind::ListView)
        return 0;
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
      handled = true;
      // Asking for item notifications at the prepaint stage is what brings the per-item stage
      // handled below.
      if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
      const ElementLook& look = look_->Of(SkinElement::Lists);
      const int item = static_cast<int>(draw->nmcd.dwItemSpec);
      const bool selected = ListView_GetItemState(header->hwndFrom, item, LVIS_SELECTED);
      draw->clrText = selected ? look.highlightText : look.text;
      draw->clrTextBk = selected ? look.highlight : look.backgroundColor;
      // Clearing the selected and focus states stops the list view from painting its own selection
      // colours over the ones set here.
      draw->nmcd.uItemState &= ~UINT(CDIS_SELECTED | CDIS_FOCUS);
      // CDRF_NEWFONT tells the list view to use the changed colours for this item.
      return CDRF_NEWFONT;
    }
    default:
      break;
  }
  if (KindOf(window) == ControlKind::PushButton) {
    // The button draws its new state at once in the system's look; ours follows.
    switch (message) {
      case BM_SETSTATE:
      case BM_SETCHECK:
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
      case WM_ENABLE:
      case WM_SETTEXT:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_LBUTTONDBLCLK:
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_CAPTURECHANGED:
      case WM_UPDATEUISTATE: {
        handled = true;
        // The original procedure runs first and may paint in the system look; invalidating without
        // an erase then brings the skinned face back on the next WM_PAINT.
        const LRESULT result = tallyra::win32::CallOriginalProc(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, FALSE);
        return result;
      }
      default:
        break;
    }
  }
  return 0;
}

}  // namespace tallyra::skins::win32

/*
 * Checks Win32SkinPainter on a window tree built by hand: the fixture makes a host top window and
 * a page of the same class, fills the page with common controls and a two-part status bar, and
 * attaches the painter to the top window and the page only. The tests paint TestSkin, then read
 * the looks back through WM_CTLCOLOR* replies, list view getters, fonts and screen pixels taken
 * after a forced redraw, and check that PaintPlainLook gives the system look back. HostProc keeps
 * the owner-draw text colour in a static field that all fixtures share. Two further tests cover
 * the high-contrast report and loading the skin carried as a resource.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "common/fakes/MemoryFileSystem.h"
#include "common/win32/AnsiCodec.h"
#include "tallyra/skins/SkinLoader.h"
#include "tallyra/skins/win32/Win32BuiltInSkin.h"
#include "tallyra/skins/win32/Win32SkinPainter.h"
#include "tests/native/skins/SkinFixtures.h"

namespace tallyra::skins::win32 {
namespace {

// Each constant repeats a colour of TestSkin in COLORREF form; the buttons' highlight is what a
// pushed button shows, and the lists' highlight is what a selected row shows.
constexpr COLORREF kWindowText = RGB(0xE0, 0xE0, 0xE0);
constexpr COLORREF kPageBackground = RGB(0x20, 0x30, 0x40);
constexpr COLORREF kButtonFace = RGB(0x40, 0x50, 0x60);
constexpr COLORREF kButtonDown = RGB(0x80, 0xA0, 0xC0);
constexpr COLORREF kListBackground = RGB(0, 0, 0);
constexpr COLORREF kListText = RGB(0, 0xFF, 0);
constexpr COLORREF kListSelection = RGB(0xFF, 0, 0);
constexpr COLORREF kStatusBackground = RGB(0x11, 0x22, 0x33);
constexpr COLORREF kStatusText = RGB(0xFF, 0xEE, 0x00);
constexpr COLORREF kPicture = RGB(0x40, 0x40, 0x40);  // TinyBitmap's pixels

// The window's image gets its bitmap bytes directly from TinyBitmap, so no file is read for it.
Skin TestSkin() {
  Skin skin;
  skin.name = "测试";
  auto& window = skin.Style(SkinElement::Window);
  window.background = Color{0x10, 0x20, 0x30};
  window.text = Color{0xE0, 0xE0, 0xE0};
  window.fontFace = "宋体";
  window.fontPoints = 12;
  window.image = SkinImage{"C:\\tiny.bmp", testing::TinyBitmap(), 1};
  skin.Style(SkinElement::Pages).background = Color{0x20, 0x30, 0x40};
  auto& buttons = skin.Style(SkinElement::Buttons);
  buttons.background = Color{0x40, 0x50, 0x60};
  buttons.highlight = Color{0x80, 0xA0, 0xC0};
  auto& lists = skin.Style(SkinElement::Lists);
  lists.background = Color{0, 0, 0};
  lists.text = Color{0, 0xFF, 0};
  lists.highlight = Color{0xFF, 0, 0};
  auto& status = skin.Style(SkinElement::StatusBar);
  status.background = Color{0x11, 0x22, 0x33};
  status.text = Color{0xFF, 0xEE, 0x00};
  return skin;
}

// Takes the colour of the brush that a WM_CTLCOLOR* reply returned.
COLORREF BrushColor(LRESULT brush) {
  LOGBRUSH info{};
  GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof info, &info);
  return info.lbColor;
}

// The face name of the font the control reports through WM_GETFONT.
std::wstring FaceOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfFaceName;
}

// Redraws the whole top-level tree at once, erasing and updating every child before returning, so
// the pixel shows the current look; x and y are client coordinates of `window`.
COLORREF PixelOf(HWND window, int x, int y) {
  RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return pixel;
}

// A top window with a page holding a label, a push button, a list box, a
// list view, an edit box and a drop-down list, and a status bar with an
// owner-drawn part.
class SkinPainterTest : public ::testing::Test {
 protected:
  // Both the top window and the page use this procedure. For the status bar's owner-drawn part it
  // keeps the text colour already set on the request's DC, so the test can see which colours the
  // part is drawn on, and reports the message as handled.
  static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
      ownerDrawText = GetTextColor(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hDC);
      return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  SkinPainterTest() {
    // The list view and the status bar need their classes registered first.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW host{};
    host.lpfnWndProc = HostProc;
    host.hInstance = GetModuleHandleW(nullptr);
    // The system-colour brush (index + 1), so the unpainted page shows button face, as checked at
    // the end of TheScreenShowsTheSkin.
    host.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    host.lpszClassName = L"SkinTestHost";
    // The next fixture's registration fails because the class is already registered; the first
    // registration stays in use.
    RegisterClassW(&host);
    top = CreateWindowExW(0, L"SkinTestHost", L"skin test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                          420, 320, nullptr, nullptr, host.hInstance, nullptr);
    page = Child(L"SkinTestHost", L"", 0, 10, 40, 300, 200, top);
    label = Child(WC_STATICW, L"标签", SS_LEFT, 10, 10, 80, 20, page);
    button = Child(WC_BUTTONW, L"按钮", BS_PUSHBUTTON, 100, 10, 80, 30, page);
    list = Child(WC_LISTBOXW, L"", LBS_NOTIFY, 10, 50, 100, 60, page);
    rows = Child(WC_LISTVIEWW, L"", LVS_REPORT | LVS_SHOWSELALWAYS, 120, 50, 170, 100, page);
    edit = Child(WC_EDITW, L"1", WS_BORDER | ES_NUMBER, 10, 160, 60, 22, page);
    choice = Child(WC_COMBOBOXW, L"", WS_VSCROLL | CBS_DROPDOWNLIST, 80, 160, 80, 200, page);
    SendMessageW(choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"一"));
    SendMessageW(choice, CB_SETCURSEL, 0, 0);
    // Made with zero size; the status bar places and sizes itself along the parent's bottom.
    status = Child(STATUSCLASSNAMEW, L"", 0, 0, 0, 0, 0, top);
    // The edit box and the drop-down list keep their own fonts; only these five are compared after
    // PaintPlainLook.
    for (HWND control : {label, button, list, rows, status})
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                   0);

    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 160;
    ListView_InsertColumn(rows, 0, &column);
    for (int i = 0; i < 2; ++i) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = const_cast<wchar_t*>(L"x");
      ListView_InsertItem(rows, &item);
    }
    // Row 1 is selected so that its label area shows the selection colour; LVS_SHOWSELALWAYS keeps
    // it shown while the list has no focus.
    ListView_SetItemState(rows, 1, LVIS_SELECTED, LVIS_SELECTED);
    // Part 0 ends at x 100 and part 1 (-1) runs to the right edge.
    int edges[] = {100, -1};
    SendMessageW(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"就绪"));
    // Part 1 is owner-drawn, so the status bar sends WM_DRAWITEM to the top window each time it
    // paints.
    SendMessageW(status, SB_SETTEXTW, 1 | SBT_OWNERDRAW, 0);

    // Only these two are attached; the tests expect every control's look to follow from them.
    painter.Attach(top, SkinElement::Window);
    painter.Attach(page, SkinElement::Pages);
  }
  // Destroying the top window destroys every child with it.
  ~SkinPainterTest() override { DestroyWindow(top); }

  static HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w,
                    int h, HWND parent) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  // Does what a control does when it paints: hands its DC to the parent and takes the brush back,
  // then reads the text colour the parent's handler set on that DC.
  LRESULT ColorMessage(HWND parent, UINT message, HWND control, COLORREF* text) {
    HDC dc = GetDC(control);
    const LRESULT brush = SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(control));
    *text = GetTextColor(dc);
    ReleaseDC(control, dc);
    return brush;
  }

  // Static because HostProc is static; it stays CLR_INVALID until the first WM_DRAWITEM.
  inline static COLORREF ownerDrawText = CLR_INVALID;
  bool highContrast = false;
  // The painter asks this callback whenever it needs the setting, so a test can change the field
  // between messages.
  Win32SkinPainter painter{[this] { return highContrast; }};
  HWND top, page, label, button, list, rows, edit, choice, status;
};

TEST_F(SkinPainterTest, ControlsTakeTheSkinsColoursAndFontsAndGiveThemBackForThePlainLook) {
  COLORREF text = 0;
  // Taken before any skin, so that after PaintPlainLook the very same brush handle can be
  // expected.
  const LRESULT systemLabelBrush = ColorMessage(page, WM_CTLCOLORSTATIC, label, &text);

  painter.PaintSkin(TestSkin());

  EXPECT_EQ(BrushColor(ColorMessage(page, WM_CTLCOLORSTATIC, label, &text)), kPageBackground);
  EXPECT_EQ(text, kWindowText);
  EXPECT_EQ(BrushColor(ColorMessage(page, WM_CTLCOLORLISTBOX, list, &text)), kListBackground);
  EXPECT_EQ(text, kListText);
  EXPECT_EQ(ListView_GetBkColor(rows), kListBackground);
  EXPECT_EQ(ListView_GetTextColor(rows), kListText);
  // window.fontFace reaches the controls through the attached page.
  for (HWND control : {label, button, list, rows}) EXPECT_EQ(FaceOf(control), L"宋体");

  painter.PaintPlainLook();

  EXPECT_EQ(ColorMessage(page, WM_CTLCOLORSTATIC, label, &text), systemLabelBrush);
  EXPECT_EQ(ListView_GetBkColor(rows), GetSysColor(COLOR_WINDOW));
  for (HWND control : {label, button, list, rows, status})
    EXPECT_EQ(SendMessageW(control, WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
}

TEST_F(SkinPainterTest, TheScreenShowsTheSkin) {
  painter.PaintSkin(TestSkin());

  // Point (2, 2) of the top window lies above the page, which starts at y 40, so it shows the
  // window's own picture.
  EXPECT_EQ(PixelOf(top, 2, 2), kPicture);              // the window's picture, tiled
  // Inside the 300 by 200 page and right of the list view, which ends at x 290, so no control
  // covers it.
  EXPECT_EQ(PixelOf(page, 295, 195), kPageBackground);  // the page, where nothing covers it
  EXPECT_EQ(PixelOf(button, 3, 3), kButtonFace);
  // BM_SETSTATE TRUE draws the button pushed; it is reset afterwards so later reads see it up.
  SendMessageW(button, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(PixelOf(button, 3, 3), kButtonDown);
  SendMessageW(button, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(PixelOf(status, 2, 2), kStatusBackground);
  // Set during the status bar's redraw in the line above.
  EXPECT_EQ(ownerDrawText, kStatusText);  // the owner-drawn part is drawn on the skin's colours
  // LVIR_LABEL in the left field asks LVM_GETITEMRECT for row 1's label rectangle.
  RECT row{LVIR_LABEL, 0, 0, 0};
  SendMessageW(rows, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  EXPECT_EQ(PixelOf(rows, row.left + 1, row.top + 1), kListSelection);
  RECT field{};
  GetClientRect(edit, &field);
  // Near the right edge and halfway down, past the one-character text.
  EXPECT_EQ(PixelOf(edit, field.right - 2, field.bottom / 2), kListBackground);
  GetClientRect(choice, &field);
  EXPECT_EQ(PixelOf(choice, 3, 3), kListBackground);

  painter.PaintPlainLook();
  EXPECT_EQ(PixelOf(page, 295, 195), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SkinPainterTest, AChangeOfTheSystemsSettingsReportsTheHighContrastSetting) {
  std::vector<bool> reported;
  // Each report is collected so that both their number and their order can be checked.
  painter.OnHighContrastChange([&](bool on) { reported.push_back(on); });

  highContrast = true;
  // At this point the callback answers true, so the first report is true.
  SendMessageW(top, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  highContrast = false;
  // A system colour change also triggers a report, now false.
  SendMessageW(top, WM_SYSCOLORCHANGE, 0, 0);
  SendMessageW(label, WM_SETTINGCHANGE, 0, 0);  // children are not asked

  // Exactly two reports, in the order sent; the child's message added none.
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST(BuiltInSkin, TheProgramCarriesTheDefaultSkinAsAResource) {
  // Empty when the resource cannot be found in the program.
  const std::optional<std::string> text = Win32BuiltInSkin().Text();
  ASSERT_TRUE(text);
  fakes::MemoryFileSystem files;
  tallyra::win32::AnsiCodec codec;
  // Loaded against an empty in-memory file system rather than the disk.
  const SkinLoadResult loaded = SkinLoader(files, codec).LoadText(*text, "C:\\", "默认界面");
  ASSERT_TRUE(loaded.skin) << loaded.error;
  EXPECT_TRUE(loaded.warnings.empty());
  EXPECT_EQ(loaded.skin->name, "Tallyra 默认界面");
}

}  // namespace
}  // namespace tallyra::skins::win32

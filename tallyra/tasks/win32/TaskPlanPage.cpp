/*
 * Builds the task plan page as a child window and links it to a TaskPlan in both directions. The
 * TaskPlan drives the page through the TaskPlanView calls, and once Bind sets plan_ the page turns
 * its control notifications into TaskPlan calls. The description area holds two overlapping sets
 * of controls, time and traffic. Make records each set in its own vector, so ShowDescriptionPage
 * can show one set and hide the other. The setters find controls by id through GetDlgItem.
 */
#include "tallyra/tasks/win32/TaskPlanPage.h"

#include <commctrl.h>

#include <cwchar>

#include "common/win32/SystemTime.h"
#include "common/win32/Wide.h"
#include "tallyra/tasks/win32/Controls.h"
#include "tallyra/tasks/win32/InputDialog.h"

namespace tallyra::tasks::win32 {
namespace {

using tallyra::win32::FromSystemTime;
using tallyra::win32::ToSystemTime;
using tallyra::win32::ToWide;

constexpr int kRow = 20;

// Adds the captions in array order, so a list index equals the array index that the On…Chosen
// handlers receive, and selects the first.
template <std::size_t N>
void Fill(HWND box, const std::array<std::string_view, N>& captions) {
  for (std::string_view caption : captions) {
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(caption).c_str()));
  }
  // Setting the selection in code sends no CBN_SELCHANGE, so the plan is not told of this first
  // entry.
  SendMessageW(box, CB_SETCURSEL, 0, 0);
}

}  // namespace

TaskPlanPage::TaskPlanPage(HWND parent, RECT area, HFONT font) : font_(font) {
  const SIZE size{area.right - area.left, area.bottom - area.top};
  Create(kTaskPlanPageClass, {.exStyle = WS_EX_CONTROLPARENT,
                              .style = WS_CHILD | WS_VISIBLE,
                              .box = area,
                              .parent = parent});
  LOGFONTW description{};
  // Copies the page font's description, sets underline and creates a second font from it, held in
  // underlined_.
  GetObjectW(font, sizeof description, &description);
  description.lfUnderline = TRUE;
  underlined_.reset(CreateFontIndirectW(&description));
  Build(size);
}

HWND TaskPlanPage::Make(const wchar_t* className, std::string_view text, DWORD style, int id,
                        RECT box, DescriptionPage page) {
  HWND control = MakeControl(Handle(), className, text, style, id, box, font_);
  // Controls tagged Empty belong to neither description page and stay visible all the time.
  if (page == DescriptionPage::Time) timeControls_.push_back(control);
  if (page == DescriptionPage::Traffic) trafficControls_.push_back(control);
  return control;
}

void TaskPlanPage::Build(SIZE size) {
  const auto none = DescriptionPage::Empty;
  const auto time = DescriptionPage::Time;
  const auto traffic = DescriptionPage::Traffic;
  Make(WC_STATICW, "1.选择执行条件(&C):", 0, 0, RECT{8, 6, 200, 22}, none);
  for (int i = 0; i < static_cast<int>(kConditionCaptions.size()); ++i) {
    const int top = 26 + i * kRow;
    // WS_GROUP on the first box starts the list's tab group. Rows are 20 units apart and each box
    // is 18 tall, e.g. item 2 spans 66 to 84.
    Make(WC_BUTTONW, kConditionCaptions[i], WS_TABSTOP | BS_AUTOCHECKBOX | (i ? 0 : WS_GROUP),
         kConditionItem + i, RECT{14, top, 200, top + 18}, none);
  }
  Make(WC_STATICW, "2.选择执行操作(&A):", 0, 0, RECT{210, 6, size.cx - 8, 22}, none);
  for (int i = 0; i < static_cast<int>(kActionCaptions.size()); ++i) {
    const int top = 26 + i * kRow;
    Make(WC_BUTTONW, kActionCaptions[i], WS_TABSTOP | BS_AUTOCHECKBOX | (i ? 0 : WS_GROUP),
         kActionItem + i, RECT{216, top, size.cx - 8, top + 18}, none);
  }
  const int describeTop = 136;
  Make(WC_STATICW, "3.任务描述(&D):", 0, 0, RECT{8, describeTop, 200, describeTop + 16}, none);
  Make(WC_BUTTONW, "", BS_GROUPBOX, 0, RECT{6, describeTop + 16, size.cx - 6, describeTop + 96},
       none);

  // Both description pages use these two rows; time and traffic controls overlap in place, and
  // only one set is visible at a time.
  const int line1 = describeTop + 34, line2 = describeTop + 64;
  Make(WC_STATICW, "当时间等于", 0, 0, RECT{14, line1 + 3, 80, line1 + 19}, time);
  Make(DATETIMEPICK_CLASSW, "", WS_TABSTOP | DTS_LONGDATEFORMAT, kDatePicker,
       RECT{82, line1, 250, line1 + 22}, time);
  HWND timePicker = Make(DATETIMEPICK_CLASSW, "", WS_TABSTOP | DTS_TIMEFORMAT | DTS_UPDOWN,
                         kTimePicker, RECT{254, line1, 324, line1 + 22}, time);
  SendMessageW(timePicker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH:mm"));
  Make(WC_STATICW, "", 0, kTimeActionLabel, RECT{14, line2 + 3, 190, line2 + 19}, time);
  HWND message = Make(WC_STATICW, "", SS_NOTIFY | SS_ENDELLIPSIS, kMessageLabel,
                      RECT{196, line2 + 3, size.cx - 14, line2 + 19}, time);
  // The message label gets the underlined font and a hand cursor (see WM_SETCURSOR), and SS_NOTIFY
  // lets it report clicks. It starts disabled until EnableMessage turns it on.
  SendMessageW(message, WM_SETFONT, reinterpret_cast<WPARAM>(underlined_.get()), FALSE);
  EnableWindow(message, FALSE);
  // With TTF_SUBCLASS the tooltip watches the page's mouse messages itself, and TTF_IDISHWND makes
  // uId the message label's handle, so hovering that label shows the hint.
  hints_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                           Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(message);
  std::wstring hint = ToWide("单击修改");
  tool.lpszText = hint.data();
  SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));

  Make(WC_STATICW, "当网络", 0, 0, RECT{14, line1 + 3, 54, line1 + 19}, traffic);
  // The 200-unit height sets how far the list drops open, not the closed box.
  Fill(Make(WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kDirectionBox,
            RECT{56, line1, 134, line1 + 200}, traffic),
       kDirectionCaptions);
  Make(WC_STATICW, "持续", 0, 0, RECT{138, line1 + 3, 164, line1 + 19}, traffic);
  // Duration entries carry more than a caption, so their captions are copied into a plain array
  // for Fill.
  std::array<std::string_view, kDurations.size()> durations;
  for (std::size_t i = 0; i < kDurations.size(); ++i) durations[i] = kDurations[i].caption;
  Fill(Make(WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kDurationBox,
            RECT{166, line1, 232, line1 + 200}, traffic),
       durations);
  Fill(Make(WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kComparisonBox,
            RECT{236, line1, 286, line1 + 200}, traffic),
       kComparisonCaptions);
  // ES_NUMBER and the 4-character limit keep the text to digits. The spin ranges from 0 to
  // kMaxThresholdKilobytes and starts at 1; UDS_SETBUDDYINT writes its position into the edit as
  // text.
  HWND edit = Make(WC_EDITW, "1", WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_RIGHT, kThresholdEdit,
                   RECT{290, line1, 336, line1 + 22}, traffic);
  HWND spin =
      Make(UPDOWN_CLASSW, "", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
           kThresholdSpin, RECT{336, line1, 352, line1 + 22}, traffic);
  SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  SendMessageW(spin, UDM_SETRANGE32, 0, kMaxThresholdKilobytes);
  SendMessageW(spin, UDM_SETPOS32, 0, 1);
  SendMessageW(edit, EM_SETLIMITTEXT, 4, 0);
  Make(WC_STATICW, "KB", 0, 0, RECT{358, line1 + 3, 380, line1 + 19}, traffic);
  Make(WC_STATICW, "", 0, kTrafficActionLabel, RECT{14, line2 + 3, size.cx - 14, line2 + 19},
       traffic);

  const int buttons = describeTop + 106;
  Make(WC_BUTTONW, "启用(&Y)", WS_TABSTOP, kArmButton,
       RECT{size.cx - 180, buttons, size.cx - 96, buttons + 24}, none);
  Make(WC_BUTTONW, "禁用(&N)", WS_TABSTOP, kDisarmButton,
       RECT{size.cx - 90, buttons, size.cx - 6, buttons + 24}, none);
  // Nothing is armed at start, so only the arm button can be clicked.
  EnableWindow(Item(kDisarmButton), FALSE);
  // Hides both description sets until the plan picks one.
  ShowDescriptionPage(none);
}

void TaskPlanPage::CheckCondition(int item, bool checked) {
  SendMessageW(Item(kConditionItem + item), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TaskPlanPage::CheckAction(int item, bool checked) {
  SendMessageW(Item(kActionItem + item), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TaskPlanPage::ShowDescriptionPage(DescriptionPage page) {
  for (HWND control : timeControls_) {
    ShowWindow(control, page == DescriptionPage::Time ? SW_SHOW : SW_HIDE);
  }
  for (HWND control : trafficControls_) {
    ShowWindow(control, page == DescriptionPage::Traffic ? SW_SHOW : SW_HIDE);
  }
}

void TaskPlanPage::SetActionCaption(std::string_view caption) {
  const std::wstring text = ToWide(caption);
  SetWindowTextW(Item(kTimeActionLabel), text.c_str());
  // Both pages show the same action caption, so each page's label is set.
  SetWindowTextW(Item(kTrafficActionLabel), text.c_str());
}

void TaskPlanPage::SetMessage(std::string_view message) {
  SetWindowTextW(Item(kMessageLabel), ToWide(message).c_str());
}

void TaskPlanPage::EnableMessage(bool enabled) { EnableWindow(Item(kMessageLabel), enabled); }

void TaskPlanPage::SetPickers(LocalDateTime date, LocalDateTime time) {
  SYSTEMTIME day = ToSystemTime(date);
  SendMessageW(Item(kDatePicker), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
  SYSTEMTIME moment = ToSystemTime(time);
  SendMessageW(Item(kTimePicker), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&moment));
}

void TaskPlanPage::ShowArmed(bool armed) {
  // Arming locks the condition boxes but leaves the action boxes enabled.
  EnableWindow(Item(kArmButton), !armed);
  EnableWindow(Item(kDisarmButton), armed);
  for (int i = 0; i < static_cast<int>(kConditionCaptions.size()); ++i) {
    EnableWindow(Item(kConditionItem + i), !armed);
  }
}

void TaskPlanPage::Focus(PlanField field) {
  SetFocus(Item(field == PlanField::Date ? kDatePicker : kTimePicker));
}

std::optional<std::string> TaskPlanPage::AskText(std::string_view title, std::string_view prompt,
                                                 std::string_view initial) {
  // The dialog is owned by the top-level window, so the whole main window is disabled while it
  // runs, not just this page.
  return win32::AskText(GetAncestor(Handle(), GA_ROOT), font_, title, prompt, initial);
}

LRESULT TaskPlanPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Commands and notifications that arrive before Bind are swallowed, including any sent while
      // Build runs.
      if (plan_) OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NOTIFY:
      // lParam is passed on as well, because the date-change data lies beyond the NMHDR header.
      if (plan_) OnNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
      return 0;
    case WM_SETCURSOR:
      // wParam is the window under the cursor; every other control keeps the default cursor.
      if (reinterpret_cast<HWND>(wParam) == Item(kMessageLabel)) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
  }
  return Default(message, wParam, lParam);
}

void TaskPlanPage::OnCommand(int id, int code, HWND control) {
  const auto checked = [control] {
    return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
  };
  const auto chosen = [control] {
    return static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
  };
  // Check boxes are matched by id range, and the id minus the base gives the item index, e.g. id
  // 101 is condition 1. The auto check box has already toggled itself, so checked() reads the new
  // state.
  if (id >= kConditionItem && id < kConditionItem + static_cast<int>(kConditionCaptions.size()) &&
      code == BN_CLICKED) {
    plan_->OnConditionClicked(id - kConditionItem, checked());
  } else if (id >= kActionItem && id < kActionItem + static_cast<int>(kActionCaptions.size()) &&
             code == BN_CLICKED) {
    plan_->OnActionClicked(id - kActionItem, checked());
  } else if (id == kMessageLabel && code == STN_CLICKED) {
    plan_->OnMessageClicked();
  } else if (id == kArmButton && code == BN_CLICKED) {
    plan_->Arm();
  } else if (id == kDisarmButton && code == BN_CLICKED) {
    plan_->Disarm();
  } else if (code == CBN_SELCHANGE) {
    if (id == kDirectionBox) plan_->OnDirectionChosen(chosen());
    if (id == kDurationBox) plan_->OnDurationChosen(chosen());
    if (id == kComparisonBox) plan_->OnComparisonChosen(chosen());
  } else if (id == kThresholdEdit && code == EN_CHANGE) {
    // The limit of 4 digits fits in 8 wide chars with the null. wcstol gives 0 for an empty box,
    // so clearing the field reports 0.
    wchar_t text[8] = {};
    GetWindowTextW(control, text, 8);
    plan_->OnThresholdChanged(static_cast<int>(std::wcstol(text, nullptr, 10)));
  }
}

void TaskPlanPage::OnNotify(const NMHDR& header, LPARAM lParam) {
  // Only date-time changes are handled; notifications from the spin or the tooltip are ignored
  // here.
  if (header.code != DTN_DATETIMECHANGE) return;
  const auto& change = *reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
  // Changes that carry no valid time are not passed on.
  if (change.dwFlags != GDT_VALID) return;
  if (header.idFrom == kDatePicker) plan_->OnDateChosen(FromSystemTime(change.st));
  if (header.idFrom == kTimePicker) plan_->OnTimeChosen(FromSystemTime(change.st));
}

}  // namespace tallyra::tasks::win32

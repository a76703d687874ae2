#pragma once
// The page "任务计划" of the main window: the condition and action check
// lists, the task description with its pickers, and the arm and disarm
// buttons. It shows what its logic tells it and forwards every choice.

#include <windows.h>

#include <array>
#include <vector>

#include "common/win32/Gdi.h"
#include "common/win32/Window.h"
#include "tallyra/tasks/TaskPlan.h"
#include "tallyra/tasks/TaskPlanView.h"

namespace tallyra::tasks::win32 {

inline constexpr wchar_t kTaskPlanPageClass[] = L"TallyraTaskPlanPage";

// Control ids, also used by the tests that drive the page.
enum TaskPlanControl : int {
  kConditionItem = 100,  // + item
  kActionItem = 110,     // + item
  kMessageLabel = 120,
  kDatePicker = 130,
  kTimePicker = 131,
  kDirectionBox = 140,
  kDurationBox = 141,
  kComparisonBox = 142,
  kThresholdEdit = 143,
  kThresholdSpin = 144,
  kArmButton = 150,
  kDisarmButton = 151,
  kTimeActionLabel = 160,
  kTrafficActionLabel = 161,
};

class TaskPlanPage final : public tallyra::win32::Window, public TaskPlanView {
 public:
  // Fills `area` of `parent`.
  TaskPlanPage(HWND parent, RECT area, HFONT font);

  // Before that the page's events go nowhere.
  void Bind(TaskPlan& plan) { plan_ = &plan; }

  void CheckCondition(int item, bool checked) override;
  void CheckAction(int item, bool checked) override;
  void ShowDescriptionPage(DescriptionPage page) override;
  void SetActionCaption(std::string_view caption) override;
  void SetMessage(std::string_view message) override;
  void EnableMessage(bool enabled) override;
  void SetPickers(LocalDateTime date, LocalDateTime time) override;
  void ShowArmed(bool armed) override;
  void Focus(PlanField field) override;
  std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                     std::string_view initial) override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(int id, int code, HWND control);
  void OnNotify(const NMHDR& header, LPARAM lParam);
  void Build(SIZE size);
  HWND Make(const wchar_t* className, std::string_view text, DWORD style, int id, RECT box,
            DescriptionPage page);
  HWND Item(int id) const { return GetDlgItem(Handle(), id); }

  HFONT font_;
  tallyra::win32::UniqueFont underlined_;
  HWND hints_ = nullptr;
  TaskPlan* plan_ = nullptr;
  // The controls of the two description pages that show a condition.
  std::vector<HWND> timeControls_;
  std::vector<HWND> trafficControls_;
};

}  // namespace tallyra::tasks::win32

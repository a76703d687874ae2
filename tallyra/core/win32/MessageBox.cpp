/*
 * Maps the program's message type and button set onto one MessageBoxW call, with the program title
 * as caption, and folds the answer to Ok or Cancel.
 */
#include "tallyra/core/win32/MessageBox.h"

#include "common/Names.h"
#include "common/win32/Wide.h"

namespace tallyra::core::win32 {

using tallyra::win32::ToWide;

MessageResult ShowMessageBox(HWND owner, MessageType type, MessageButtons buttons,
                             std::string_view text) {
  // Information, and any type not tested below, keeps the information icon.
  UINT icon = MB_ICONINFORMATION;
  if (type == MessageType::Warning) icon = MB_ICONWARNING;
  if (type == MessageType::Error) icon = MB_ICONERROR;
  if (type == MessageType::Confirmation) icon = MB_ICONQUESTION;
  UINT kind = MB_OK;
  if (buttons == MessageButtons::OkCancel) kind = MB_OKCANCEL;
  if (buttons == MessageButtons::YesNo) kind = MB_YESNO;
  const int answer =
      MessageBoxW(owner, ToWide(text).c_str(), ToWide(names::kTitle).c_str(), icon | kind);
  // Only IDOK and IDYES count as Ok. No, Cancel, and the 0 that MessageBoxW returns when it fails
  // all become Cancel.
  return answer == IDOK || answer == IDYES ? MessageResult::Ok : MessageResult::Cancel;
}

}  // namespace tallyra::core::win32

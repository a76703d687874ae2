#pragma once
// The controls of the options dialog as data: the page each sits on, its
// class, caption, place (in 96-dpi pixels) and id. Controls are made in
// table order, which is the tab order; a label that carries a field's
// mnemonic comes just before that field.

#include <windows.h>

#include <optional>
#include <span>
#include <string_view>

#include "tallyra/options/OptionPages.h"
#include "tallyra/options/OptionsView.h"

namespace tallyra::options::win32 {

// Ids of the controls.
inline constexpr int kTreeId = 100;
inline constexpr int kFirstFieldId = 200;     // + TextField
inline constexpr int kFirstCheckBoxId = 300;  // + CheckBox
inline constexpr int kConnectionTypeId = 400;
inline constexpr int kFirstButtonId = 500;  // + OptionsButton
inline constexpr int kChooseProgramId = 520;
inline constexpr int kClearProgramId = 521;
inline constexpr int kChoosePictureId = 522;
inline constexpr int kClearPictureId = 523;
inline constexpr int kKeywordListId = 600;
inline constexpr int kServerListId = 601;
inline constexpr int kHeaderTitleId = 700;  // + page; the explanation at + 20

inline int FieldId(TextField field) { return kFirstFieldId + static_cast<int>(field); }
inline int CheckBoxId(CheckBox box) { return kFirstCheckBoxId + static_cast<int>(box); }
inline int ButtonId(OptionsButton button) { return kFirstButtonId + static_cast<int>(button); }

enum class ControlKind {
  Label,
  Field,
  ReadOnlyField,
  CheckBox,
  Button,
  ComboBox,
  ListBox,
  CheckList
};

struct ControlSpec {
  OptionsPage page;
  ControlKind kind;
  std::string_view text;
  RECT box;  // within the page area
  int id;
  std::string_view hint = {};
};

std::span<const ControlSpec> OptionsControls();

// Sizes of the dialog, in 96-dpi pixels.
inline constexpr int kDialogWidth = 580;
inline constexpr int kDialogHeight = 390;
inline constexpr RECT kTreeBox{8, 8, 168, 338};
inline constexpr POINT kPageOrigin{180, 8};
inline constexpr RECT kOkBox{392, 350, 476, 378};
inline constexpr RECT kCancelBox{484, 350, 568, 378};
inline constexpr RECT kHeaderTitleBox{0, 0, 388, 20};
inline constexpr RECT kHeaderTextBox{0, 22, 388, 58};

}  // namespace tallyra::options::win32

/*
 * Names each element's skin-file section and fills an element's unset style values from the Window
 * element.
 */
#include "tallyra/skins/Skin.h"

namespace tallyra::skins {

// Gives an empty name for a value outside the enum.
std::string_view SectionName(SkinElement element) {
  switch (element) {
    case SkinElement::Window:
      return "Window";
    case SkinElement::Pages:
      return "Pages";
    case SkinElement::Buttons:
      return "Buttons";
    case SkinElement::Lists:
      return "Lists";
    case SkinElement::StatusBar:
      return "StatusBar";
    case SkinElement::StatusPopup:
      return "StatusPopup";
    case SkinElement::AlertPopup:
      return "AlertPopup";
  }
  return {};
}

// Each unset value is copied from the Window style, so resolving Window itself changes nothing;
// the image is never copied.
ElementStyle Skin::Resolved(SkinElement element) const {
  ElementStyle style = Style(element);
  const ElementStyle& window = Style(SkinElement::Window);
  if (!style.background) style.background = window.background;
  if (!style.text) style.text = window.text;
  if (!style.highlight) style.highlight = window.highlight;
  if (!style.highlightText) style.highlightText = window.highlightText;
  if (!style.fontFace) style.fontFace = window.fontFace;
  if (!style.fontPoints) style.fontPoints = window.fontPoints;
  if (!style.bold) style.bold = window.bold;
  return style;
}

}  // namespace tallyra::skins

#pragma once
// Reads the text of a skin file, an ini file of our own:
//
//   [Skin]         Name
//   [Window] [Pages] [Buttons] [Lists] [StatusBar] [StatusPopup] [AlertPopup]
//                  Background, Text, Highlight, HighlightText = #RRGGBB
//                  Font = face name, FontSize = points (6..72), Bold = 0 or 1
//                  Image = a BMP file, relative to the skin file's folder
//
// Names are matched without regard to case; unknown sections and keys are
// skipped, as are lines starting with ';' or '#'. A value that cannot be
// read is left out and reported with its line.

#include <string>
#include <string_view>
#include <vector>

#include "tallyra/skins/Skin.h"

namespace tallyra::skins {

struct SkinProblem {
  int line = 0;
  std::string text;  // for the event log, with the line number
};

struct SkinParseResult {
  Skin skin;
  std::vector<SkinProblem> problems;
  // False when the text holds none of the skin's sections: not a skin file.
  bool hasSkinSection = false;
};

SkinParseResult ParseSkin(std::string_view text);

// The text in double quotes, as the reports name values and files.
std::string Quoted(std::string_view text);
// "第<line>行：<text>"
std::string LineProblem(int line, std::string_view text);

}  // namespace tallyra::skins

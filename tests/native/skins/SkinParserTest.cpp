/*
 * Tests ParseSkin and Skin::Resolved on text alone. The parser matches section and key names in
 * any case. It skips a BOM, comment lines, unknown sections and keys, and lines without '=', all
 * without a problem. A bad value is left unset and reported with its line, and hasSkinSection
 * tells whether any known section appeared. Resolved fills an element's unset fields from
 * Window's, except the picture.
 */
#include <gtest/gtest.h>

#include "tallyra/skins/SkinParser.h"

namespace tallyra::skins {
namespace {

TEST(SkinParser, ReadsEverySectionAndKeyIgnoringCaseCommentsAndStrangers) {
  // The text mixes CRLF and LF endings, and both count as line breaks.
  const SkinParseResult parsed = ParseSkin(
      "\xEF\xBB\xBF; a comment\r\n"
      "[skin]\r\n"
      "Name = 深色\r\n"
      "[Window]\r\n"
      "background=#1a2B3c\r\n"
      "Text=#FFFFFF\r\n"
      "Font=宋体\r\n"
      "FontSize=11\r\n"
      "Bold=1\r\n"
      "Shadow=#000000\r\n"  // unknown key
      "[Sparkles]\r\n"      // unknown section: its keys are not the window's
      "Background=#FF0000\r\n"
      "[ALERTPOPUP]\n"
      "# another comment\n"
      "Highlight=#C2503A\n"
      "HighlightText=#010203\n"
      "Image=pics\\alert.bmp\n"
      "a line without equals\n");

  EXPECT_TRUE(parsed.hasSkinSection);
  // Nothing here counts as a problem: the unknown key, the unknown section and the line without
  // '=' are all silent.
  EXPECT_TRUE(parsed.problems.empty());
  const Skin& skin = parsed.skin;
  EXPECT_EQ(skin.name, "深色");
  const ElementStyle& window = skin.Style(SkinElement::Window);
  // Hex digits may be in either case. The later Background under [Sparkles] did not replace this
  // one, so keys under an unknown section are dropped.
  EXPECT_EQ(window.background, (Color{0x1A, 0x2B, 0x3C}));
  EXPECT_EQ(window.text, (Color{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(window.fontFace, "宋体");
  EXPECT_EQ(window.fontPoints, 11);
  EXPECT_EQ(window.bold, true);
  EXPECT_FALSE(window.image);
  const ElementStyle& alert = skin.Style(SkinElement::AlertPopup);
  EXPECT_EQ(alert.highlight, (Color{0xC2, 0x50, 0x3A}));
  EXPECT_EQ(alert.highlightText, (Color{1, 2, 3}));
  ASSERT_TRUE(alert.image);
  // The path is kept as written; the parser does not resolve or read it.
  EXPECT_EQ(alert.image->path, "pics\\alert.bmp");
  EXPECT_EQ(alert.image->line, 17);
}

TEST(SkinParser, ABadValueIsLeftOutAndReportedWithItsLine) {
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"Background=#12345", "第3行：Background的颜色\"#12345\"无效，应写作#RRGGBB"},
      {"Text=red", "第3行：Text的颜色\"red\"无效，应写作#RRGGBB"},
      {"Highlight=#12345G", "第3行：Highlight的颜色\"#12345G\"无效，应写作#RRGGBB"},
      {"FontSize=5", "第3行：字号\"5\"无效，应为6到72之间的整数"},
      {"FontSize=73", "第3行：字号\"73\"无效，应为6到72之间的整数"},
      {"FontSize=9pt", "第3行：字号\"9pt\"无效，应为6到72之间的整数"},
      {"Bold=yes", "第3行：Bold的值\"yes\"无效，应为0或1"},
      {"Font=", "第3行：字体名\"\"无效"},
      {"Font=AVeryLongFontFaceNameThatNoLogFontCanHoldAtAllReallyItIsFarTooLongForAnyOfThemToBe"
       "EvenCloseToIt",
       nullptr},
  };
  for (const auto& c : cases) {
    const SkinParseResult parsed =
        ParseSkin(std::string("[Lists]\nText=#000000\n") + c.line + "\nFontSize=10\n");
    ASSERT_EQ(parsed.problems.size(), 1u) << c.line;
    EXPECT_EQ(parsed.problems[0].line, 3) << c.line;
    // The long font name has no fixed text; only the problem's count and line are checked.
    if (c.problem) {
      EXPECT_EQ(parsed.problems[0].text, c.problem);
    }
    // The good lines around the bad one still count; the bad value is unset
    // unless the good lines set it.
    const ElementStyle& lists = parsed.skin.Style(SkinElement::Lists);
    EXPECT_EQ(lists.fontPoints, 10) << c.line;
    EXPECT_FALSE(lists.background) << c.line;
    EXPECT_FALSE(lists.bold) << c.line;
    // fontFace stays unset for the long name too, so that name is refused like the empty one.
    EXPECT_FALSE(lists.fontFace) << c.line;
  }
}

TEST(SkinParser, TextWithoutAnySkinSectionIsNoSkin) {
  // Empty text has no section at all, and [Options] is not a skin section.
  EXPECT_FALSE(ParseSkin("").hasSkinSection);
  EXPECT_FALSE(ParseSkin("[Options]\nSkinPath=default\n").hasSkinSection);
  EXPECT_FALSE(ParseSkin("\x89PNG\r\n\x1a\n\0\0\0").hasSkinSection);
  // A known section alone makes it a skin, even with no keys.
  EXPECT_TRUE(ParseSkin("[StatusBar]\n").hasSkinSection);
}

TEST(Skin, AnElementTakesWhatItLeavesOutFromTheWindowButNotItsPicture) {
  Skin skin;
  ElementStyle& window = skin.Style(SkinElement::Window);
  window.background = Color{1, 1, 1};
  window.text = Color{2, 2, 2};
  window.fontFace = "宋体";
  window.fontPoints = 9;
  // SkinImage holds the path, the bytes and the line, in that order.
  window.image = SkinImage{"C:\\a.bmp", "BM", 1};
  skin.Style(SkinElement::Buttons).text = Color{3, 3, 3};

  const ElementStyle buttons = skin.Resolved(SkinElement::Buttons);
  EXPECT_EQ(buttons.background, (Color{1, 1, 1}));
  EXPECT_EQ(buttons.text, (Color{3, 3, 3}));
  EXPECT_EQ(buttons.fontFace, "宋体");
  EXPECT_EQ(buttons.fontPoints, 9);
  // A field neither the element nor Window sets stays unset.
  EXPECT_FALSE(buttons.highlight);
  EXPECT_FALSE(buttons.image);
  // Window still has its own picture; only the fallback leaves it out.
  EXPECT_TRUE(skin.Resolved(SkinElement::Window).image);
}

}  // namespace
}  // namespace tallyra::skins

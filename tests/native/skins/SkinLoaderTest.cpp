/*
 * Tests SkinLoader on an in-memory file system with a GBK codec. LoadFile reads a skin file, takes
 * each element's Image path beside the skin file unless the path is absolute, and loads that
 * bitmap. A picture it cannot use becomes a warning naming the skin file and line, and the rest of
 * the skin still loads. A file it cannot read, or text that is no skin, becomes an error with no
 * skin. Each test fills `files`, calls LoadFile once per path, and checks the skin, warnings and
 * error on the result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/fakes/MemoryFileSystem.h"
#include "common/posix/GbkCodec.h"
#include "tallyra/skins/SkinLoader.h"
#include "tests/native/skins/SkinFixtures.h"

namespace tallyra::skins {
namespace {

using testing::TinyBitmap;

// The loader keeps the file system and codec it is given; they are declared above it, so they are
// built before it.
class SkinLoaderTest : public ::testing::Test {
 protected:
  fakes::MemoryFileSystem files;
  GbkCodec codec;
  SkinLoader loader{files, codec};
};

TEST_F(SkinLoaderTest, PicturesAreReadFromBesideTheSkinFileOrFromWhereAnAbsolutePathSays) {
  // The Window picture is relative, the Lists picture is absolute, and the Buttons picture climbs
  // with "..".
  files.Put("D:\\皮肤\\dark.ini",
            "[Window]\nImage=pics\\back.bmp\n[Lists]\nImage=C:\\shared\\rows.bmp\n"
            "[Buttons]\nImage=../up.bmp\n");
  files.Put("D:\\皮肤\\pics\\back.bmp", TinyBitmap());
  files.Put("C:\\shared\\rows.bmp", TinyBitmap());
  // The picture sits under the plain joined string, so the loader finds it without collapsing
  // "..", as the expected path below also shows.
  files.Put("D:\\皮肤\\../up.bmp", TinyBitmap());

  const SkinLoadResult loaded = loader.LoadFile("D:\\皮肤\\dark.ini");

  ASSERT_TRUE(loaded.skin) << loaded.error;
  EXPECT_TRUE(loaded.warnings.empty());
  const auto& window = loaded.skin->Style(SkinElement::Window).image;
  ASSERT_TRUE(window);
  EXPECT_EQ(window->path, "D:\\皮肤\\pics\\back.bmp");
  // The picture's bytes are kept whole, beside the joined path.
  EXPECT_EQ(window->bytes, TinyBitmap());
  EXPECT_EQ(loaded.skin->Style(SkinElement::Lists).image->path, "C:\\shared\\rows.bmp");
  EXPECT_EQ(loaded.skin->Style(SkinElement::Buttons).image->path, "D:\\皮肤\\../up.bmp");
}

TEST_F(SkinLoaderTest, APictureThatCannotBeUsedIsAWarningAndTheRestOfTheSkinLoads) {
  // Only 30 bytes are kept, fewer than the 54-byte header TinyBitmap writes.
  std::string truncated = TinyBitmap().substr(0, 30);
  std::string wrongHeader = TinyBitmap();
  // Byte 14 is the first byte of the info-header size, which TinyBitmap writes as 40.
  wrongHeader[14] = 99;
  files.Put("C:\\s\\a.ini",
            "[Window]\nBackground=#010203\nImage=missing.bmp\n[Pages]\nImage=photo.png\n"
            "[Lists]\nImage=short.bmp\n[Buttons]\nImage=odd.bmp\n");
  files.Put("C:\\s\\photo.png", "\x89PNG\r\n\x1a\nrest of a png file");
  files.Put("C:\\s\\short.bmp", truncated);
  files.Put("C:\\s\\odd.bmp", wrongHeader);

  const SkinLoadResult loaded = loader.LoadFile("C:\\s\\a.ini");

  ASSERT_TRUE(loaded.skin);
  EXPECT_EQ(loaded.skin->Style(SkinElement::Window).background, (Color{1, 2, 3}));
  for (const ElementStyle& style : loaded.skin->elements) EXPECT_FALSE(style.image);
  EXPECT_EQ(loaded.warnings,
            (std::vector<std::string>{
                "皮肤文件\"C:\\s\\a.ini\"第3行：找不到图片\"missing.bmp\"",
                "皮肤文件\"C:\\s\\a.ini\"第5行：图片\"photo.png\"不是可用的BMP文件",
                "皮肤文件\"C:\\s\\a.ini\"第9行：图片\"odd.bmp\"不是可用的BMP文件",
                "皮肤文件\"C:\\s\\a.ini\"第7行：图片\"short.bmp\"不是可用的BMP文件",
            }));
}

TEST_F(SkinLoaderTest, APictureBeyondTheLimitIsNamedWithTheLimit) {
  std::string huge = TinyBitmap();  // now claiming 30000 x 30000
  // Offsets 18 and 22 hold width and height; each becomes 0x7530, that is 30000, giving
  // 900,000,000 pixels, far above the 2097152 the warning names.
  huge.replace(18, 8, std::string("\x30\x75\0\0\x30\x75\0\0", 8));
  files.Put("C:\\s\\a.ini", "[Window]\nImage=huge.bmp\n");
  files.Put("C:\\s\\huge.bmp", huge);

  const SkinLoadResult loaded = loader.LoadFile("C:\\s\\a.ini");

  ASSERT_TRUE(loaded.skin);
  EXPECT_FALSE(loaded.skin->Style(SkinElement::Window).image);
  EXPECT_EQ(loaded.warnings,
            std::vector<std::string>{"皮肤文件\"C:\\s\\a.ini\"第2行：图片\"huge.bmp\""
                                     "太大：最多2097152个像素，文件最多10 MB"});
}

TEST_F(SkinLoaderTest, AnUnreadableOrForeignFileIsAnError) {
  files.Put("C:\\s\\options.ini", "[Options]\nSkinPath=\n");
  // The text is 2 << 20 = 2,097,152 bytes. A lone section such as [Window] already counts as a
  // skin in the parser tests, so only the size can make this "not a skin file".
  files.Put("C:\\s\\huge.ini", "[Window]\n" + std::string(2 << 20, ';'));

  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"C:\\s\\gone.ini", "无法读取皮肤文件\"C:\\s\\gone.ini\""},
      {"C:\\s\\options.ini", "\"C:\\s\\options.ini\"不是皮肤文件"},
      {"C:\\s\\huge.ini", "\"C:\\s\\huge.ini\"不是皮肤文件"},
  };
  // Each case is a separate LoadFile on the same loader, and none of them yields a skin.
  for (const auto& c : cases) {
    const SkinLoadResult loaded = loader.LoadFile(c.path);
    EXPECT_FALSE(loaded.skin) << c.path;
    EXPECT_EQ(loaded.error, c.error);
  }
}

TEST_F(SkinLoaderTest, ASkinSavedInTheAnsiCodePageIsReadAsWell) {
  // The file holds the bytes codec.ToAnsi gives, not UTF-8, so the loader must detect and decode
  // them before the name and font compare equal to UTF-8 literals.
  files.Put("C:\\s\\gbk.ini", codec.ToAnsi("[Skin]\nName=经典\n[Window]\nFont=黑体\n").text);

  const SkinLoadResult loaded = loader.LoadFile("C:\\s\\gbk.ini");

  ASSERT_TRUE(loaded.skin);
  EXPECT_EQ(loaded.skin->name, "经典");
  EXPECT_EQ(loaded.skin->Style(SkinElement::Window).fontFace, "黑体");
}

// Reads an installed file as raw bytes; a file that cannot be opened comes back as an empty
// string, which the caller asserts against.
std::string ReadShipped(const std::string& name) {
  std::ifstream in(std::string(TALLYRA_INSTALL_DIR) + "/skins/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(SkinLoaderTest, TheShippedSkinsLoadWithoutAWarning) {
  for (const char* name : {"default.ini", "dark.ini"}) {
    const std::string text = ReadShipped(name);
    ASSERT_FALSE(text.empty()) << name;
    files.Put(std::string("C:\\Tallyra\\skins\\") + name, text);
  }
  // The picture is copied to the same relative place under the fake skins folder, so a skin that
  // names it beside its file finds it.
  files.Put("C:\\Tallyra\\skins\\dark\\backdrop.bmp", ReadShipped("dark/backdrop.bmp"));

  for (const char* name : {"default.ini", "dark.ini"}) {
    const SkinLoadResult loaded = loader.LoadFile(std::string("C:\\Tallyra\\skins\\") + name);
    ASSERT_TRUE(loaded.skin) << loaded.error;
    // The streamed message is only built when the check fails, so front() runs only when there is
    // at least one warning.
    EXPECT_TRUE(loaded.warnings.empty()) << name << ": " << loaded.warnings.front();
    EXPECT_FALSE(loaded.skin->name.empty());
    // Once Resolved falls back to Window, every element must have its background, text, highlight
    // and font face set.
    for (std::size_t i = 0; i < kSkinElementCount; ++i) {
      const ElementStyle style = loaded.skin->Resolved(static_cast<SkinElement>(i));
      EXPECT_TRUE(style.background && style.text && style.highlight && style.fontFace) << name;
    }
  }
}

}  // namespace
}  // namespace tallyra::skins

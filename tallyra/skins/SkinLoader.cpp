/*
 * Turns a skin file into a Skin. LoadFile reads and size-checks the file and passes its folder to
 * LoadText, which decodes the text, parses it, turns the parser's problems into warnings and loads
 * each named picture. An unreadable file, an oversized one or text without the skin section yields
 * only an error; anything else yields a skin plus warnings.
 */
#include "tallyra/skins/SkinLoader.h"

#include <string>

#include "common/Utf8Text.h"
#include "tallyra/skins/BitmapCheck.h"
#include "tallyra/skins/SkinParser.h"

namespace tallyra::skins {
namespace {

// Far beyond any real skin: a bigger file is not one of ours.
constexpr std::size_t kMaxSkinFileBytes = 1 << 20;

// Keeps the trailing separator: "C:\skins\a.ini" gives "C:\skins\"; a bare name gives an empty
// folder, so its pictures are read as written.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string ResolvePath(const std::string& folder, std::string_view path) {
  // A drive letter or a leading slash of either kind counts as absolute; otherwise "bg.bmp" with
  // folder "D:\skins\" becomes "D:\skins\bg.bmp".
  const bool absolute = (path.size() >= 2 && path[1] == ':') ||
                        (!path.empty() && (path[0] == '\\' || path[0] == '/'));
  return absolute ? std::string(path) : folder + std::string(path);
}

SkinLoadResult SkinLoader::LoadFile(const std::string& path) const {
  SkinLoadResult result;
  auto bytes = files_.ReadFile(path);
  if (!bytes) {
    result.error = "无法读取皮肤文件" + Quoted(path);
    return result;
  }
  // Checked before decoding, so an oversized file is never parsed.
  if (bytes->size() > kMaxSkinFileBytes) {
    result.error = Quoted(path) + "不是皮肤文件";
    return result;
  }
  return LoadText(*bytes, FolderOf(path), path);
}

SkinLoadResult SkinLoader::LoadText(std::string_view bytes, const std::string& folder,
                                    std::string_view source) const {
  SkinLoadResult result;
  SkinParseResult parsed = ParseSkin(DecodeText(bytes));
  if (!parsed.hasSkinSection) {
    result.error = Quoted(source) + "不是皮肤文件";
    return result;
  }
  for (const SkinProblem& problem : parsed.problems)
    result.warnings.push_back("皮肤文件" + Quoted(source) + problem.text);
  for (ElementStyle& style : parsed.skin.elements)
    if (style.image) {
      LoadImage(*style.image, folder, source, result.warnings);
      // A picture left without bytes is dropped; a usable one always has bytes, since the check
      // needs at least 26.
      if (style.image->bytes.empty()) style.image.reset();
    }
  result.skin = std::move(parsed.skin);
  return result;
}

std::string SkinLoader::DecodeText(std::string_view bytes) const {
  // The byte-order mark is stripped before the UTF-8 check, and only text that is not valid UTF-8
  // goes through the codec.
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return codec_.ToUtf8(bytes).text;
}

void SkinLoader::LoadImage(SkinImage& image, const std::string& folder, std::string_view source,
                           std::vector<std::string>& warnings) const {
  // The path as written is kept for the warnings, while image.path becomes the resolved one.
  const std::string written = image.path;
  image.path = ResolvePath(folder, written);
  auto bytes = files_.ReadFile(image.path);
  std::string problem;
  if (!bytes) {
    problem = "找不到图片" + Quoted(written);
  } else {
    switch (CheckBitmapFile(*bytes)) {
      case BitmapVerdict::Usable:
        image.bytes = std::move(*bytes);
        break;
      case BitmapVerdict::Unusable:
        problem = "图片" + Quoted(written) + "不是可用的BMP文件";
        break;
      case BitmapVerdict::TooLarge:
        // With the limits in BitmapCheck.h this reads 2097152 pixels and 10 MB.
        problem = "图片" + Quoted(written) + "太大：最多" + std::to_string(kMaxImagePixels) +
                  "个像素，文件最多" + std::to_string(kMaxImageBytes >> 20) + " MB";
        break;
    }
  }
  if (!problem.empty())
    warnings.push_back("皮肤文件" + Quoted(source) + LineProblem(image.line, problem));
}

}  // namespace tallyra::skins

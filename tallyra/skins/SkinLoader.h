#pragma once
// Loads a skin from a file or from the text built into the program: the
// text in UTF-8 (or, failing that, the ANSI code page), its pictures read
// from beside the skin file. A file that cannot be read or holds no skin is
// an error; a value or picture that cannot be used is a warning and left out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/FileSystem.h"
#include "common/platform/TextCodec.h"
#include "tallyra/skins/Skin.h"

namespace tallyra::skins {

struct SkinLoadResult {
  std::optional<Skin> skin;  // none: `error` says why
  std::string error;
  std::vector<std::string> warnings;
};

class SkinLoader {
 public:
  SkinLoader(const FileSystem& files, const TextCodec& codec) : files_(files), codec_(codec) {}

  SkinLoadResult LoadFile(const std::string& path) const;
  // `bytes` is a skin file's contents; `folder` (ending with a separator)
  // is where its pictures are, `source` names it in warnings.
  SkinLoadResult LoadText(std::string_view bytes, const std::string& folder,
                          std::string_view source) const;

 private:
  std::string DecodeText(std::string_view bytes) const;
  void LoadImage(SkinImage& image, const std::string& folder, std::string_view source,
                 std::vector<std::string>& warnings) const;

  const FileSystem& files_;
  const TextCodec& codec_;
};

// A path as written in a skin file, taken relative to `folder` unless it
// is absolute ("C:\...", "\\server\...", "\..." or "/...").
std::string ResolvePath(const std::string& folder, std::string_view path);

}  // namespace tallyra::skins

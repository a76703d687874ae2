#pragma once

#include <string_view>

namespace tallyra::core {

enum class SkinKind { None, BuiltIn, File };

class SkinView {
 public:
  virtual ~SkinView() = default;
  // `path` is the skin file for SkinKind::File, empty otherwise.
  virtual void ApplySkin(SkinKind kind, std::string_view path) = 0;
};

}  // namespace tallyra::core

/*
 * Finds the RCDATA resource named skin.ini in module_ and copies its bytes into a string; the
 * result is nullopt when the resource is missing or cannot be loaded or locked.
 */
#include "tallyra/skins/win32/Win32BuiltInSkin.h"

namespace tallyra::skins::win32 {

std::optional<std::string> Win32BuiltInSkin::Text() const {
  HRSRC found = FindResourceW(module_, L"skin.ini", MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(module_, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  return std::string(static_cast<const char*>(bytes), SizeofResource(module_, found));
}

}  // namespace tallyra::skins::win32

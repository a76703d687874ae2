/*
 * Windows library loading behind the platform Libraries interface.
 */
#pragma once

#include "common/platform/Libraries.h"

namespace tallyra::win32 {

class Win32Libraries : public Libraries {
 public:
  LibraryLoad Load(const std::string& path) override;
};

}  // namespace tallyra::win32

/*
 * Declares the exception the detector throws, a std::runtime_error carrying its message, and the
 * message texts it uses.
 */
#pragma once

#include <stdexcept>

namespace tallyra::detector {

class NetworkDetectorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr char kIpHelperNotLoaded[] = " Not Loaded, unable to access Net Functions";
inline constexpr char kWinsockVersionError[] = "Winsock版本错误";

}  // namespace tallyra::detector

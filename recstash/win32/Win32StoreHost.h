/*
 * A StoreHost for Windows that holds its own ANSI codec and clock as members, so the reference
 * Codec returns stays valid for as long as the host lives.
 */
#pragma once

#include "common/win32/AnsiCodec.h"
#include "common/win32/Win32Clock.h"
#include "recstash/StoreCalls.h"

namespace tallyra::recstash::win32 {

class Win32StoreHost : public StoreHost {
 public:
  std::filesystem::path ProgramFolder() const override;
  std::string UserName() const override;
  const TextCodec& Codec() const override { return codec_; }
  LocalDateTime Now() const override { return clock_.Now(); }

 private:
  tallyra::win32::AnsiCodec codec_;
  tallyra::win32::Win32Clock clock_;
};

}  // namespace tallyra::recstash::win32

#pragma once

#include <string>

#include "common/platform/TextCodec.h"
#include "tallyra/core/RecordsStore.h"

namespace tallyra::core::win32 {

// Binds Recstash.dll at run time: load by full path, look the export up by
// name, call it, unload.
class RecstashLibrary : public RecordsStore {
 public:
  // `path`: the full path of Recstash.dll, UTF-8.
  RecstashLibrary(std::string path, const TextCodec& codec);
  StoreResult CreateTable() override;
  StoreResult Append(const SessionRecord& record) override;

 private:
  std::string path_;
  const TextCodec& codec_;
};

}  // namespace tallyra::core::win32

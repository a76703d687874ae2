#include "recstash/StoreCalls.h"

#include "common/AnsiText.h"
#include "common/SessionTable.h"
#include "recstash/DataFolder.h"
#include "recstash/RecordsStore.h"
#include "recstash/StoreError.h"

namespace tallyra::recstash {
namespace {

template <typename Action>
std::int32_t Guarded(Action action) noexcept {
  try {
    action();
    return kSuccess;
  } catch (...) {
    return kFailure;
  }
}

std::filesystem::path DatabaseOf(const StoreHost& host) {
  return DatabaseFile(EnsureDataFolder(host.ProgramFolder()));
}

}  // namespace

std::int32_t CreatDbCall(const StoreHost& host) noexcept {
  return Guarded([&] { CreateTable(DatabaseOf(host)); });
}

std::int32_t InsertDataCall(const StoreHost& host, const ConnectionData* data) noexcept {
  return Guarded([&] {
    if (data == nullptr) throw StoreError("no record");
    const TextCodec& codec = host.Codec();
    SessionRecord record = ReadConnectionData(*data, codec);
    std::string user =
        codec.ToUtf8(ToAnsiCut(codec, host.UserName(), session_table::kUserName.size)).text;
    AppendRow(DatabaseOf(host), record, user);
  });
}

}  // namespace tallyra::recstash

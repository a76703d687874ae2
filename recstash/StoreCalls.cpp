/*
 * Carries out the two exported calls. Each works out the day's date and makes sure the data folder
 * exists, giving the database path. It then does its work on that path and reports the greater of
 * the folder's repair and the database's repair. Any exception becomes kFailure with no repair
 * reported.
 */
#include "recstash/StoreCalls.h"

#include <algorithm>

#include "common/AnsiText.h"
#include "common/SessionTable.h"
#include "recstash/DataFolder.h"
#include "recstash/RecordsStore.h"
#include "recstash/StoreError.h"

namespace tallyra::recstash {
namespace {

// `action` gets the data folder's repair and returns the database's.
template <typename Action>
StoreResult Guarded(const StoreHost& host, Action action) noexcept {
  try {
    const std::string date = IsoDate(host.Now());
    RecordsRepair repair = RecordsRepair::None;
    const std::filesystem::path database =
        DatabaseFile(EnsureDataFolder(host.ProgramFolder(), date, repair));
    // RecordsRepair values are compared by their order, so the larger of the two repairs is the
    // one returned.
    return {kSuccess, std::max(repair, action(database, date))};
  } catch (...) {
    return {kFailure, RecordsRepair::None};
  }
}

}  // namespace

StoreResult CreatDbCall(const StoreHost& host) noexcept {
  return Guarded(host, [&](const std::filesystem::path& database, std::string_view date) {
    return CreateTable(database, date);
  });
}

StoreResult InsertDataCall(const StoreHost& host, const ConnectionData* data) noexcept {
  return Guarded(host, [&](const std::filesystem::path& database, std::string_view date) {
    // A null record throws inside the guard and so comes back as kFailure.
    if (data == nullptr) throw StoreError("no record");
    const TextCodec& codec = host.Codec();
    SessionRecord record = ReadConnectionData(*data, codec);
    // The user name is cut to the column's size in the host codec's encoding, then turned back
    // into UTF-8 for storing.
    std::string user =
        codec.ToUtf8(ToAnsiCut(codec, host.UserName(), session_table::kUserName.size)).text;
    return AppendRow(database, date, record, user);
  });
}

}  // namespace tallyra::recstash

/*
 * Keeps the queue of session records not yet in the records store, in memory under one mutex and
 * mirrored to a tab-separated file after every change. Load fills the queue from the file and Add
 * appends to it. StorePass drains the queue from the front into the store, removing a record only
 * once the store reports it done. The failing and told flags let each run of store or file
 * failures be reported once, and its end once.
 */
#include "tallyra/core/PendingRecords.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

namespace tallyra::core {
namespace {

// One line per record, its twelve fields in the order of ConnectionData,
// separated by tabs. Numbers are written so that they read back exactly;
// in texts, backslash, tab and line ends are escaped.
constexpr std::size_t kFields = 12;

// Escaping keeps tabs and line ends inside texts from splitting fields or lines: a tab in a name
// is written as a backslash and t, and a backslash as two backslashes.
void AppendText(std::string& line, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\\':
        line += "\\\\";
        break;
      case '\t':
        line += "\\t";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      default:
        line += c;
    }
  }
}

template <typename Number>
void AppendNumber(std::string& line, Number value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  line.append(buffer.data(), end);
}

std::optional<std::string> ReadText(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      text += field[i];
      continue;
    }
    // A backslash at the end of the field, or before an unknown letter, makes the field
    // unreadable, and with it the whole line.
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\':
        text += '\\';
        break;
      case 't':
        text += '\t';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return text;
}

template <typename Number>
bool ReadNumber(std::string_view field, Number& value) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size();
}

std::optional<SessionRecord> ReadLine(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    // With no tab left, find returns npos and substr takes the rest of the line. Fields may be
    // empty, so a line of a, two tabs, then b gives three fields.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (fields.size() != kFields) return std::nullopt;
  SessionRecord record;
  double begin = 0;
  double end = 0;
  // The numbers sit at indices 0, 1, 2, 4, 8 and 10; the two times are read as doubles and wrapped
  // in LocalDateTime.
  if (!ReadNumber(fields[0], begin) || !ReadNumber(fields[1], end) ||
      !ReadNumber(fields[2], record.UseTimeI) || !ReadNumber(fields[4], record.UseMin) ||
      !ReadNumber(fields[8], record.RecByteI) || !ReadNumber(fields[10], record.SentByteI))
    return std::nullopt;
  record.BeginTime = LocalDateTime(begin);
  record.EndTime = LocalDateTime(end);
  const std::pair<std::size_t, std::string*> texts[] = {
      {3, &record.UseTimeS}, {5, &record.NetName},  {6, &record.DeviceName},
      {7, &record.ClientIP}, {9, &record.RecByteS}, {11, &record.SentByteS},
  };
  for (const auto& [index, text] : texts) {
    std::optional<std::string> read = ReadText(fields[index]);
    if (!read) return std::nullopt;
    *text = std::move(*read);
  }
  return record;
}

}  // namespace

PendingRecords::PendingRecords(FileSystem& files, std::string path)
    : files_(files), path_(std::move(path)) {}

// Only the first field has no tab in front, so each record is twelve fields joined by eleven tabs
// and ended by a newline, as ReadLine expects.
std::string PendingRecords::Format(const std::deque<SessionRecord>& records) {
  std::string out;
  for (const SessionRecord& record : records) {
    std::string line;
    const auto text = [&line](std::string_view value) {
      line += '\t';
      AppendText(line, value);
    };
    const auto number = [&line](auto value) {
      line += '\t';
      AppendNumber(line, value);
    };
    AppendNumber(line, record.BeginTime.Value());
    number(record.EndTime.Value());
    number(record.UseTimeI);
    text(record.UseTimeS);
    number(record.UseMin);
    text(record.NetName);
    text(record.DeviceName);
    text(record.ClientIP);
    number(record.RecByteI);
    text(record.RecByteS);
    number(record.SentByteI);
    text(record.SentByteS);
    out += line;
    out += '\n';
  }
  return out;
}

// Appends behind whatever records already holds, and returns how many non-empty lines could not be
// read.
int PendingRecords::Parse(std::string_view text, std::deque<SessionRecord>& records) {
  int unreadable = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline is still read; empty lines are skipped and not counted.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    if (std::optional<SessionRecord> record = ReadLine(line))
      records.push_back(std::move(*record));
    else
      ++unreadable;
  }
  return unreadable;
}

void PendingRecords::Load(StoreReports& reports) {
  // A missing file leaves the queue empty. The file is read outside the lock; only clearing and
  // filling the queue is locked.
  RemoveTemporaryFilesOf(files_, path_);
  const std::optional<std::string> text = files_.ReadFile(path_);
  int unreadable = 0;
  {
    std::lock_guard lock(mutex_);
    records_.clear();
    if (text) unreadable = Parse(*text, records_);
  }
  if (unreadable > 0) reports.Told(StoreEvent::KeptUnreadable, {});
}

void PendingRecords::Add(const SessionRecord& record) {
  std::lock_guard lock(mutex_);
  records_.push_back(record);
  // Every change rewrites the whole file while the lock is still held, so the writes happen in the
  // order of the changes.
  WriteLocked();
}

std::size_t PendingRecords::Size() const {
  std::lock_guard lock(mutex_);
  return records_.size();
}

bool PendingRecords::Failing() const {
  std::lock_guard lock(mutex_);
  return failing_;
}

bool PendingRecords::SwapFailing(bool failing) {
  std::lock_guard lock(mutex_);
  return std::exchange(failing_, failing);
}

std::optional<SessionRecord> PendingRecords::Front() const {
  std::lock_guard lock(mutex_);
  if (records_.empty()) return std::nullopt;
  return records_.front();
}

// Requires a non-empty queue; StorePass calls it only after Front has returned a record.
void PendingRecords::RemoveFront() {
  std::lock_guard lock(mutex_);
  records_.pop_front();
  WriteLocked();
}

// A stored record that stays in the file is stored once more by a later
// run, and the store keeps one of two identical rows; only a record that is
// neither stored nor written is at risk.
void PendingRecords::WriteLocked() {
  bool written = false;
  if (records_.empty()) {
    // An empty queue removes the file, and a file that is already absent counts as written.
    written = !files_.FileExists(path_) || files_.RemoveFile(path_);
  } else {
    const std::size_t slash = path_.find_last_of("\\/");
    // The parent folder, up to the last slash or backslash, is created first: for a/b/pending, the
    // folder a/b is made.
    if (slash != std::string::npos) files_.MakeDirectory(path_.substr(0, slash));
    written = files_.WriteFileAtomically(path_, Format(records_));
  }
  unwritten_ = !written;
  if (written) unwrittenTold_ = false;
}

bool PendingRecords::TellUnwritten() {
  std::lock_guard lock(mutex_);
  // True only on the first call after a failed write; later calls return false until a write
  // succeeds.
  return unwritten_ && !std::exchange(unwrittenTold_, true);
}

void PendingRecords::OpenStore(RecordsStore& store, StoreReports& reports) {
  reports.Told(StoreEvent::TableOpened, store.CreateTable());
}

// Returns true when the queue is emptied, false at the first store failure, and, on stop, whether
// the queue is empty. The record is copied out under the lock and stored without it, so Add is not
// blocked meanwhile.
bool PendingRecords::StorePass(RecordsStore& store, StoreReports& reports, std::stop_token stop) {
  while (!stop.stop_requested()) {
    const std::optional<SessionRecord> record = Front();
    if (!record) {
      if (SwapFailing(false)) reports.Told(StoreEvent::AllStoredLater, {});
      return true;
    }
    // The one drainer takes the first record; Add only appends behind it.
    const StoreResult result = store.Append(*record);
    if (result.outcome != StoreOutcome::Done) {
      // NotStoredYet is told only when failing starts. KeepFailed is told only when the file also
      // could not be written, once per run of failed writes.
      if (!SwapFailing(true)) reports.Told(StoreEvent::NotStoredYet, result);
      if (TellUnwritten()) reports.Told(StoreEvent::KeepFailed, result);
      return false;
    }
    // Removed only after Done, so a failed record stays first and the order is kept for the next
    // pass.
    RemoveFront();
    reports.Told(StoreEvent::Stored, result);
  }
  return Size() == 0;
}

}  // namespace tallyra::core

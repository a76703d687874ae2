/*
 * Serves adapter, interface and TCP tables from vectors the test sets, each with a readable flag
 * that makes its reads fail. Reads and sets share one mutex, so a sampling thread never sees rows
 * from one set and the flag from another. Atomic counters let the test check how often each table
 * was read.
 */
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "tallyra/detector/IpHelper.h"

namespace tallyra::detector::fakes {

// Tables the test sets; a table marked unreadable fails its read.
class FakeIpHelper : public IpHelper {
 public:
  bool Loaded() const override { return loaded; }
  // adapterReads rises before the lock and reads rises inside Read, so one call raises both.
  bool ReadAdapters(std::vector<AdapterInfo>& rows) override {
    ++adapterReads;
    return Read(adapters_, adaptersReadable_, rows);
  }
  bool ReadInterfaces(std::vector<InterfaceCounters>& rows) override {
    ++tableReads;
    return Read(interfaces_, interfacesReadable_, rows);
  }
  // Searches by index under the lock. An unreadable table or an unknown index gives false and
  // leaves row untouched. With duplicate indexes, the first listed row wins. It counts in reads
  // and singleReads but not in tableReads.
  bool ReadInterface(std::uint32_t index, InterfaceCounters& row) override {
    std::lock_guard lock(mutex_);
    ++reads;
    ++singleReads;
    if (!interfacesReadable_) return false;
    for (const InterfaceCounters& listed : interfaces_) {
      if (listed.index != index) continue;
      row = listed;
      return true;
    }
    return false;
  }
  // Counted only in reads.
  bool ReadTcpTable(std::vector<TcpRow>& rows) override {
    return Read(tcpRows_, tcpReadable_, rows);
  }

  void SetAdapters(std::vector<AdapterInfo> rows, bool readable = true) {
    Set(adapters_, adaptersReadable_, std::move(rows), readable);
  }
  void SetInterfaces(std::vector<InterfaceCounters> rows, bool readable = true) {
    Set(interfaces_, interfacesReadable_, std::move(rows), readable);
  }
  void SetTcpTable(std::vector<TcpRow> rows, bool readable = true) {
    Set(tcpRows_, tcpReadable_, std::move(rows), readable);
  }

  bool loaded = true;
  // Every read of any table, single-interface reads included.
  std::atomic<int> reads{0};
  std::atomic<int> adapterReads{0};
  std::atomic<int> tableReads{0};   // of the interface table
  std::atomic<int> singleReads{0};  // of one interface

 private:
  // `readable` by reference: the test sets it under the lock while a
  // sampling thread reads.
  template <typename Row>
  bool Read(const std::vector<Row>& source, const bool& readable, std::vector<Row>& rows) {
    std::lock_guard lock(mutex_);
    ++reads;
    if (!readable) return false;
    // On failure rows keeps what it held; on success it is replaced by a copy.
    rows.assign(source.begin(), source.end());
    return true;
  }
  template <typename Row>
  void Set(std::vector<Row>& target, bool& readableFlag, std::vector<Row> rows, bool readable) {
    // Rows and flag change under one lock, so a reader sees both from the same call.
    std::lock_guard lock(mutex_);
    target = std::move(rows);
    readableFlag = readable;
  }

  std::mutex mutex_;
  std::vector<AdapterInfo> adapters_;
  std::vector<InterfaceCounters> interfaces_;
  std::vector<TcpRow> tcpRows_;
  bool adaptersReadable_ = true;
  bool interfacesReadable_ = true;
  bool tcpReadable_ = true;
};

}  // namespace tallyra::detector::fakes

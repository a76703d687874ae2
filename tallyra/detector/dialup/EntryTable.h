#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tallyra/detector/DialupEntryList.h"
#include "tallyra/detector/dialup/DialupEntry.h"
#include "tallyra/detector/dialup/RasPhonebook.h"

namespace tallyra::detector::dialup {

// The dial-up entries as read from the phonebook, shared by the jobs over
// them: the list, the values, dialling and polling. An entry is read and
// written with Lock() held; the lock is never held while waiting for the
// user-interface thread, nor while calling the phonebook.
class EntryTable {
 public:
  // Access: the indexed values, dialling and hanging up; Call: the others.
  enum class IndexCheck { Access, Call };

  struct PhonebookRead {
    bool dialRead = false;
    RasDialValues dial;
    bool hasPassword = false;
    bool propertiesRead = false;
    RasEntryProperties properties;
  };
  struct ConnectionFound {
    RasConnHandle handle = 0;
    RasConnectionStatus status{kRasDisconnected, 0, {}, {}};
  };

  EntryTable(RasPhonebook& phonebook, DialupEntryObserver& observer)
      : phonebook_(phonebook), observer_(observer) {}

  RasPhonebook& Phonebook() const { return phonebook_; }
  DialupEntryObserver& Observer() const { return observer_; }
  std::mutex& Lock() const { return lock_; }

  // With Lock() held. Throws the entries' error for an index out of range.
  DialupEntry& At(int index, IndexCheck check = IndexCheck::Access) const;
  std::vector<std::unique_ptr<DialupEntry>>& Entries() { return entries_; }
  const std::vector<std::unique_ptr<DialupEntry>>& Entries() const { return entries_; }
  // Counts the list re-reads: a value read before one is stale after it.
  unsigned Generation() const { return generation_; }
  void SetConnectedIndex(int index) { connectedIndex_ = index; }
  int ConnectedIndexLocked() const { return connectedIndex_; }
  // Takes `fresh` and its shown names as the list; `fresh` gets the old one.
  void Replace(std::vector<std::unique_ptr<DialupEntry>>& fresh, std::vector<std::string> names);

  // Each takes the lock itself.
  int Count() const;
  std::vector<std::string> Names() const;
  int ConnectedIndex() const;

  // The phonebook's values and connection of one entry, read without the lock.
  PhonebookRead Read(const std::string& entryName) const;
  static void Apply(DialupEntry& entry, const PhonebookRead& read);
  // Throws the entries' error when the connections cannot be listed.
  ConnectionFound FindConnection(const std::string& entryName) const;
  // The entry's values from the phonebook, without reporting; a list read
  // meanwhile wins.
  void ReloadValues(int index);

  // Records a state change and tells the observer; on the UI thread only.
  void RecordStateChange(int index, std::int32_t state, RasError error);

 private:
  RasPhonebook& phonebook_;
  DialupEntryObserver& observer_;
  mutable std::mutex lock_;
  std::vector<std::unique_ptr<DialupEntry>> entries_;
  std::vector<std::string> names_;
  int connectedIndex_ = -1;
  unsigned generation_ = 0;
};

}  // namespace tallyra::detector::dialup

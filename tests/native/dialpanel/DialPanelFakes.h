/*
 * Every mutating FakeDialControl call goes through Call, which logs its line, runs onCall and then
 * throws if the line starts with the armed failing prefix. Queries read the entries vector without
 * logging, so the log shows only changes, in the order they happened. The views store each
 * caption, field, message and dialog they receive so that tests compare them afterwards.
 * RecordingPanelView gives one fixed answer to every message and runs inDialog inside
 * RunDetailsDialog, which lets a test act on the dialog while it is open.
 */
#pragma once
// A scripted DialControl and views that record what they were told, in order.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tallyra/dialpanel/DialPanelView.h"

namespace tallyra::dialpanel::test {

using core::MessageButtons;
using core::MessageResult;
using core::MessageType;

// Every call that changes something is logged as a line: "dial 1", "reload"...
struct FakeDialControl : DialControl {
  bool online = false;
  std::vector<EntryDetails> entries;
  std::vector<std::string> log;
  // Thrown by the next call named here ("dial", "hang up", ...).
  std::string failing;
  // The default thrown text is the one the refused-dial test expects to see shown.
  std::string failure = "(TRASControl) Dial failed. busy";
  // Runs at every logged call, before its failure.
  std::function<void(const std::string&)> onCall;

  // Because matching is by prefix, "dial" fails whatever the index. The prefix is cleared before
  // throwing, so only one call fails.
  void Call(const std::string& line) {
    // The line is logged before any throw, so a failed call still shows up in the log, as "dial 0"
    // does in the failed-dial test.
    log.push_back(line);
    if (onCall) onCall(line);
    if (!failing.empty() && line.starts_with(failing)) {
      failing.clear();
      throw std::runtime_error(failure);
    }
  }
  bool Online() const override { return online; }
  int Count() const override { return static_cast<int>(entries.size()); }
  // vector::at throws std::out_of_range for an index without an entry, and the entry is returned
  // as a copy.
  EntryDetails Details(int index) const override { return entries.at(index); }
  // Call runs first, so a credentials call armed to fail leaves the entry unchanged.
  void SetCredentials(int index, const std::string& user, const std::string& password) override {
    Call("credentials " + std::to_string(index));
    entries.at(index).userName = user;
    entries.at(index).password = password;
  }
  void StoreDialValues(int index, bool removePassword) override {
    // The suffix appears only when removePassword is true.
    Call("store " + std::to_string(index) + (removePassword ? " without password" : ""));
  }
  void Dial(int index) override { Call("dial " + std::to_string(index)); }
  void HangUp(int index) override { Call("hang up " + std::to_string(index)); }
  void ReloadList() override { Call("reload"); }
  void RereadEntry(int index) override { Call("reread " + std::to_string(index)); }
  void OpenEntryEditor(int index) override { Call("edit " + std::to_string(index)); }
  void OpenNewEntryDialog() override { Call("new entry"); }
  // Only code 691 has text; every other code gives empty text.
  std::string ErrorText(std::uint32_t code) const override {
    if (code == 691) return "拒绝访问，因为用户名或密码无效。";
    return {};
  }
};

struct Message {
  MessageType type;
  MessageButtons buttons;
  std::string text;
};

// Answers every message with `answer`; the dialog it runs is driven by `inDialog`.
struct RecordingPanelView : DialPanelView {
  std::vector<std::vector<std::string>> shownLists;
  std::vector<int> selections;
  std::vector<std::string> eventLines;
  std::vector<Message> messages;
  // Each record is the dialog's index and name joined by a blank.
  std::vector<std::string> dialogs;  // "index name" of each dialog run
  MessageResult answer = MessageResult::Ok;
  std::function<void(DetailsDialog&)> inDialog;

  MessageResult ShowMessage(MessageType type, MessageButtons buttons,
                            std::string_view text) override {
    messages.push_back({type, buttons, std::string(text)});
    return answer;
  }
  void ShowEntries(const std::vector<std::string>& names) override { shownLists.push_back(names); }
  void ShowSelection(int index) override { selections.push_back(index); }
  void AddEventLine(std::string_view text) override { eventLines.emplace_back(text); }
  // The record is pushed before inDialog runs, so it is there even if inDialog throws.
  void RunDetailsDialog(DetailsDialog& dialog) override {
    dialogs.push_back(std::to_string(dialog.Index()) + " " + dialog.Name());
    if (inDialog) inDialog(dialog);
  }
};

struct RecordingDetailsView : DetailsDialogView {
  std::string caption, head, body;
  std::map<DetailsField, std::string> fields;
  std::string userName, password;
  bool savePassword = false;
  // connectEnabled starts out true, so reading false proves that Show disabled Connect.
  bool connectEnabled = true;
  bool closed = false;
  std::vector<Message> messages;

  MessageResult ShowMessage(MessageType type, MessageButtons buttons,
                            std::string_view text) override {
    messages.push_back({type, buttons, std::string(text)});
    return MessageResult::Ok;
  }
  void SetCaption(std::string_view text) override { caption = text; }
  void SetHeader(std::string_view h, std::string_view b) override {
    head = h;
    body = b;
  }
  // A later text for the same field overwrites the earlier one, so only the last value per field
  // is kept.
  void SetField(DetailsField field, std::string_view text) override { fields[field] = text; }
  void SetCredentials(std::string_view user, std::string_view pass, bool save) override {
    userName = user;
    password = pass;
    savePassword = save;
  }
  void SetConnectEnabled(bool enabled) override { connectEnabled = enabled; }
  void Close() override { closed = true; }
};

}  // namespace tallyra::dialpanel::test

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/Libraries.h"

namespace tallyra::fakes {

// Libraries the test describes by path. Every load, call, free and keep is
// written to `journal` as "load <path>", "call <path> <export>",
// "free <path>", "keep <path>".
class FakeLibraries : public Libraries {
 public:
  struct Library {
    std::map<std::string, std::int32_t> exports;  // name → the status it answers
    std::uint32_t loadError = 0;                  // not 0: the load fails with it
  };

  LibraryLoad Load(const std::string& path) override {
    journal.push_back("load " + path);
    auto found = libraries.find(path);
    if (found == libraries.end()) return {nullptr, 126, "找不到指定的模块。"};
    if (found->second.loadError) return {nullptr, found->second.loadError, "系统说明"};
    return {std::make_unique<Loaded>(*this, path, found->second), 0, {}};
  }

  std::map<std::string, Library> libraries;
  std::vector<std::string> journal;
  std::vector<void*> pointerArguments;

 private:
  class Loaded : public LoadedLibrary {
   public:
    Loaded(FakeLibraries& owner, std::string path, Library library)
        : owner_(owner), path_(std::move(path)), library_(std::move(library)) {}
    ~Loaded() override { owner_.journal.push_back((kept_ ? "keep " : "free ") + path_); }

    std::optional<std::int32_t> CallStatusExport(const char* name) override {
      auto found = library_.exports.find(name);
      if (found == library_.exports.end()) return std::nullopt;
      owner_.journal.push_back("call " + path_ + " " + name);
      return found->second;
    }
    bool CallWithPointer(const char* name, void* argument) override {
      if (!library_.exports.contains(name)) return false;
      owner_.journal.push_back("call " + path_ + " " + name);
      owner_.pointerArguments.push_back(argument);
      return true;
    }
    void KeepUntilProcessEnd() override { kept_ = true; }

   private:
    FakeLibraries& owner_;
    std::string path_;
    Library library_;
    bool kept_ = false;
  };
};

}  // namespace tallyra::fakes

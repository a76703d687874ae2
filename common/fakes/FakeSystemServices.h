/*
 * Test doubles for starting programs and reading the Internet connection: FakeProgramStarter
 * records each request and answers with `succeed`, and FakeInternetConnection answers with
 * whatever `name` the test set.
 */
#pragma once

#include <string>
#include <vector>

#include "common/platform/InternetConnection.h"
#include "common/platform/ProgramStarter.h"

namespace tallyra::fakes {

// Records the programs it was asked to start.
class FakeProgramStarter : public ProgramStarter {
 public:
  // Compared with a defaulted ==, so a test can check the whole `started` list at once.
  struct Start {
    std::string program;
    std::string argument;
    friend bool operator==(const Start&, const Start&) = default;
  };
  // The request is recorded even when `succeed` is false.
  bool StartMaximized(std::string_view program, std::string_view argument) override {
    started.push_back({std::string(program), std::string(argument)});
    return succeed;
  }
  std::vector<Start> started;
  bool succeed = true;
};

class FakeInternetConnection : public InternetConnection {
 public:
  std::string ActiveConnectionName() const override { return name; }
  std::string name;
};

}  // namespace tallyra::fakes

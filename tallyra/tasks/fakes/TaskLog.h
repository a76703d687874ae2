#pragma once
// One log of calls shared by the task plan's fakes, so a test reads the order
// of effects across them.

#include <string>
#include <vector>

namespace tallyra::tasks::fakes {

struct TaskLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

}  // namespace tallyra::tasks::fakes

// libFuzzer target: a server's answer as the update file. Splitting must
// never crash; no item is empty or holds a separator outside quotes, and
// an item the build number reader accepts reads back as the same number.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Require.h"
#include "tallyra/update/UpdateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t total = 0;
  for (const std::string& item : tallyra::update::SplitUpdateItems(text)) {
    Require(!item.empty(), "no empty item");
    Require(item.find('\0') == std::string::npos, "no NUL in an item");
    char quote = 0;
    for (char c : item) {
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else {
        Require(c != '*' && c != '\r' && c != '\n', "separators only inside quotes");
      }
    }
    total += item.size();
    if (auto number = tallyra::update::ReadBuildNumber(item)) {
      const std::string again = std::to_string(*number);
      Require(tallyra::update::ReadBuildNumber(again) == number, "a number reads back");
    }
  }
  Require(total <= size, "items come from the text");
  return 0;
}

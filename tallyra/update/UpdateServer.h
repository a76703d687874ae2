#pragma once
// Where the update file and the new version are. Both are constants of the
// program: nothing in the server's answer can point elsewhere. Tests fetch
// the update file from a plain HTTP server of their own on loopback, and
// only there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra::update {

struct HttpAddress {
  bool secure = true;  // HTTPS
  std::string host;
  std::uint16_t port = 443;
  std::string path;
  friend bool operator==(const HttpAddress&, const HttpAddress&) = default;
};

inline constexpr std::string_view kUpdateHost = "update.horalis.example";
inline constexpr std::string_view kUpdateFilePath = "/update.txt";
inline constexpr std::string_view kDownloadAddress = "https://update.horalis.example/Tallyra.EXE";

// The environment variable naming a loopback test server, as
// "http://127.0.0.1:<port>" (or localhost, or [::1]).
inline constexpr std::string_view kTestServerVariable = "TALLYRA_TEST_UPDATE_SERVER";

// The update file on our server, or on the test server `testServer` names
// when it is a plain HTTP address on loopback with a port; any other value
// is ignored.
HttpAddress UpdateFileAddress(std::optional<std::string_view> testServer);

}  // namespace tallyra::update

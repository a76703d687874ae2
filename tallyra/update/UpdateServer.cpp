#include "tallyra/update/UpdateServer.h"

#include <array>
#include <charconv>

namespace tallyra::update {
namespace {

constexpr std::array kLoopbackHosts = {std::string_view("127.0.0.1"), std::string_view("localhost"),
                                       std::string_view("[::1]")};

std::optional<HttpAddress> LoopbackServer(std::string_view text) {
  constexpr std::string_view kScheme = "http://";
  if (!text.starts_with(kScheme)) return std::nullopt;
  text.remove_prefix(kScheme.size());
  if (text.ends_with('/')) text.remove_suffix(1);
  // The last colon is used so that "[::1]:8080" splits into host "[::1]" and port 8080.
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view host = text.substr(0, colon);
  const std::string_view portText = text.substr(colon + 1);
  bool loopback = false;
  for (std::string_view known : kLoopbackHosts) loopback = loopback || host == known;
  std::uint16_t port = 0;
  const char* end = portText.data() + portText.size();
  auto [stop, error] = std::from_chars(portText.data(), end, port);
  // A port above 65535 is out of range for uint16_t and is rejected here, as is port 0.
  if (!loopback || portText.empty() || error != std::errc{} || stop != end || port == 0)
    return std::nullopt;
  return HttpAddress{false, std::string(host), port, std::string(kUpdateFilePath)};
}

}  // namespace

HttpAddress UpdateFileAddress(std::optional<std::string_view> testServer) {
  if (testServer) {
    // A value that is not a usable loopback address falls back to the real server without notice.
    if (auto loopback = LoopbackServer(*testServer)) return *loopback;
  }
  return HttpAddress{true, std::string(kUpdateHost), 443, std::string(kUpdateFilePath)};
}

}  // namespace tallyra::update

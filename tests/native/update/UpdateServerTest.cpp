/*
 * Checks the update file's address: with no override, or with any override it rejects, it is our
 * server over HTTPS on port 443 at /update.txt. Only a plain http loopback host with an explicit
 * port replaces it.
 */
#include "tallyra/update/UpdateServer.h"

#include <gtest/gtest.h>

namespace tallyra::update {
namespace {

TEST(UpdateServer, OurServerOverHttpsUnlessAPlainLoopbackTestServerIsNamed) {
  const HttpAddress ours{true, "update.horalis.example", 443, "/update.txt"};
  EXPECT_EQ(UpdateFileAddress(std::nullopt), ours);
  EXPECT_EQ(UpdateFileAddress("http://127.0.0.1:8080"),
            (HttpAddress{false, "127.0.0.1", 8080, "/update.txt"}));
  // A trailing slash is dropped and the path stays /update.txt.
  EXPECT_EQ(UpdateFileAddress("http://localhost:81/"),
            (HttpAddress{false, "localhost", 81, "/update.txt"}));
  EXPECT_EQ(UpdateFileAddress("http://[::1]:8080"),
            (HttpAddress{false, "[::1]", 8080, "/update.txt"}));
  // Each of these falls back: no port, port 0 or 65536, junk after the port, https, a
  // loopback-looking prefix of another host, another scheme, or no scheme.
  for (std::string_view ignored :
       {"", "http://evil.example:80", "http://127.0.0.1", "http://127.0.0.1:0",
        "http://127.0.0.1:65536", "http://127.0.0.1:80x", "https://127.0.0.1:443",
        "http://127.0.0.1.evil.example:80", "ftp://127.0.0.1:21", "127.0.0.1:80"})
    EXPECT_EQ(UpdateFileAddress(ignored), ours) << ignored;
}

}  // namespace
}  // namespace tallyra::update

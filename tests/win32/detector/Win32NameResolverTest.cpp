/*
 * Checks Win32NameResolver against the real host. It gives the host name for a large enough buffer
 * and none for a one-character buffer, and lookups of that name and of localhost both return
 * addresses.
 */
#include "tallyra/detector/win32/Win32NameResolver.h"

#include <gtest/gtest.h>

#include "tallyra/detector/win32/WinsockSession.h"

namespace tallyra::detector {
namespace {

TEST(Win32NameResolver, HostNameAndItsLookup) {
  win32::WinsockSession winsock;
  win32::Win32NameResolver resolver;
  auto name = resolver.HostName(255);
  ASSERT_TRUE(name);
  EXPECT_FALSE(name->empty());
  EXPECT_FALSE(resolver.HostName(1));  // too small a buffer fails
  auto addresses = resolver.Lookup(*name);
  ASSERT_TRUE(addresses);
  EXPECT_FALSE(addresses->empty());
}

TEST(Win32NameResolver, LocalhostIsTheLoopbackAddress) {
  win32::WinsockSession winsock;
  auto addresses = win32::Win32NameResolver().Lookup("localhost");
  ASSERT_TRUE(addresses);
  ASSERT_FALSE(addresses->empty());
  // rfind at position 0 is a prefix test: the first address starts with 127.
  EXPECT_EQ(addresses->front().rfind("127.", 0), 0u);
}

}  // namespace
}  // namespace tallyra::detector

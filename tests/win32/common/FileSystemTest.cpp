#include "common/win32/Win32FileSystem.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "common/win32/Wide.h"
#include "tests/win32/common/TempFolder.h"

namespace tallyra::win32 {
namespace {

class Win32FileSystemTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string path = folder.File("Tallyra.ini");
  Win32FileSystem files;
};

TEST_F(Win32FileSystemTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  EXPECT_EQ(files.ReadFile(path), std::nullopt);
  EXPECT_FALSE(files.FileExists(path));
  ASSERT_TRUE(files.WriteFileAtomically(path, std::string("old content, longer\0x", 21)));
  ASSERT_TRUE(files.WriteFileAtomically(path, "new"));
  EXPECT_EQ(files.ReadFile(path), "new");
  ASSERT_TRUE(files.WriteFileAtomically(path, ""));
  EXPECT_EQ(files.ReadFile(path), "");
  EXPECT_TRUE(files.FileExists(path));
  EXPECT_EQ(folder.Listing(), "Tallyra.ini");
}

TEST_F(Win32FileSystemTest, WaitsForAReaderThatHasTheFileOpen) {
  ASSERT_TRUE(files.WriteFileAtomically(path, "old"));
  HANDLE reader = CreateFileW(ToWide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  bool written = false;
  std::jthread writer([&] { written = files.WriteFileAtomically(path, "new"); });
  Sleep(50);
  CloseHandle(reader);
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(files.ReadFile(path), "new");
  EXPECT_EQ(folder.Listing(), "Tallyra.ini");
}

TEST_F(Win32FileSystemTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(files.WriteFileAtomically(path, "old"));
  SetFileAttributesW(ToWide(path).c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(files.WriteFileAtomically(path, "new"));
  EXPECT_EQ(files.ReadFile(path), "old");
  EXPECT_EQ(folder.Listing(), "Tallyra.ini");

  EXPECT_FALSE(files.WriteFileAtomically(folder.Path(), "new"));  // a folder
  EXPECT_FALSE(files.WriteFileAtomically(folder.File("missing\\x.ini"), "new"));
  EXPECT_FALSE(files.MakeDirectory(folder.File("missing\\deeper")));
}

TEST_F(Win32FileSystemTest, MakesFoldersAndAcceptsForwardSlashes) {
  std::string data = folder.File("Data");
  EXPECT_TRUE(files.MakeDirectory(data));
  EXPECT_TRUE(files.MakeDirectory(data));  // already there
  EXPECT_FALSE(files.FileExists(data));    // a folder is not a file
  std::string file = folder.Path() + "/Data/conn.dat";
  ASSERT_TRUE(files.WriteFileAtomically(file, "x"));
  EXPECT_EQ(files.ReadFile(data + "\\CONN.DAT"), "x");
  DeleteFileW(ToWide(data + "\\conn.dat").c_str());
  RemoveDirectoryW(ToWide(data).c_str());
}

}  // namespace
}  // namespace tallyra::win32

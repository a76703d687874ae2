/*
 * Tests the Win32 file system on disk, in a fresh temporary folder per test. An atomic write waits
 * for a reader that still has the file open, and a failed write leaves the old file and no stray
 * files behind. The shared file-system contract then runs against a subject that owns its own
 * folder.
 */
#include "common/win32/Win32FileSystem.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "common/win32/Wide.h"
#include "tests/contracts/FileSystemContract.h"
#include "tests/win32/common/TempFolder.h"

namespace tallyra::win32 {
namespace {

class Win32FileSystemTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string path = folder.File("Tallyra.ini");
  Win32FileSystem files;
};

TEST_F(Win32FileSystemTest, WaitsForAReaderThatHasTheFileOpen) {
  ASSERT_TRUE(files.WriteFileAtomically(path, "old"));
  HANDLE reader = CreateFileW(ToWide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  bool written = false;
  // The write runs on its own thread because it is expected to block while the reader's handle is
  // open; closing that handle after 50 ms must let it finish.
  std::jthread writer([&] { written = files.WriteFileAtomically(path, "new"); });
  Sleep(50);
  CloseHandle(reader);
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(files.ReadFile(path), "new");
  // Only the target file is listed, so the atomic write left no temporary file behind.
  EXPECT_EQ(folder.Listing(), "Tallyra.ini");
}

TEST_F(Win32FileSystemTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(files.WriteFileAtomically(path, "old"));
  SetFileAttributesW(ToWide(path).c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(files.WriteFileAtomically(path, "new"));
  EXPECT_EQ(files.ReadFile(path), "old");
  EXPECT_EQ(folder.Listing(), "Tallyra.ini");

  EXPECT_FALSE(files.WriteFileAtomically(folder.Path(), "new"));  // a folder
  // A missing parent folder makes both a file write and MakeDirectory fail, so intermediate
  // folders are not created.
  EXPECT_FALSE(files.WriteFileAtomically(folder.File("missing\\x.ini"), "new"));
  EXPECT_FALSE(files.MakeDirectory(folder.File("missing\\deeper")));
}

// A folder of the system's temporary folder; the contract's subfolder goes
// with it.
struct Win32FileSystemSubject {
  // Removes the contract's Data subfolder before TempFolder's destructor runs, because that
  // destructor deletes only files and cannot remove a folder that still holds one.
  ~Win32FileSystemSubject() { RemoveDirectoryW(ToWide(folder.File("Data")).c_str()); }
  std::string Folder() const { return folder.Path(); }
  TempFolder folder;
  Win32FileSystem files;
};

}  // namespace
}  // namespace tallyra::win32

namespace tallyra::contracts {

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FileSystemContract, win32::Win32FileSystemSubject);

}  // namespace tallyra::contracts

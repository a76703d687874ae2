/*
 * A typed gtest suite of three cases that any FileSystem implementation must pass. The cases cover
 * whole-file atomic replacement, the writer that changes the target only at Commit, and folders
 * with mixed slashes and letter case. The fixture's In joins a name to the subject's folder with a
 * backslash. Listing shows the file names in that folder, and every case ends by checking that no
 * temporary file is left.
 */
#pragma once
// What every FileSystem does, run against the in-memory one natively and the
// system's under Wine, so the fake cannot drift from what it stands for.
// `Subject` holds `files` and names an empty folder with Folder().
// Instantiate with INSTANTIATE_TYPED_TEST_SUITE_P(Name, FileSystemContract, Subject).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/FileSystem.h"

namespace tallyra::contracts {

template <class Subject>
class FileSystemContract : public ::testing::Test {
 protected:
  FileSystem& Files() { return subject.files; }
  std::string In(const std::string& name) const { return subject.Folder() + "\\" + name; }
  std::vector<std::string> Listing() const { return subject.files.FileNames(subject.Folder()); }

  Subject subject;
  // path is declared after subject, so it is initialised after it. This order matters because In
  // calls subject.Folder().
  const std::string path = In("Tallyra.ini");
};
TYPED_TEST_SUITE_P(FileSystemContract);

using Names = std::vector<std::string>;

TYPED_TEST_P(FileSystemContract, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  auto& files = this->Files();
  const std::string& path = this->path;
  EXPECT_EQ(files.ReadFile(path), std::nullopt);
  EXPECT_FALSE(files.FileExists(path));
  // The explicit length 21 keeps the embedded NUL and the trailing x: "old content, longer" is 19
  // characters, plus the NUL and the x. The shorter "new" written next checks that the old tail is
  // cut off.
  ASSERT_TRUE(files.WriteFileAtomically(path, std::string("old content, longer\0x", 21)));
  EXPECT_EQ(files.ReadFile(path), std::string("old content, longer\0x", 21));
  ASSERT_TRUE(files.WriteFileAtomically(path, "new"));
  EXPECT_EQ(files.ReadFile(path), "new");
  // An empty write still leaves the file in place.
  ASSERT_TRUE(files.WriteFileAtomically(path, ""));
  EXPECT_EQ(files.ReadFile(path), "");
  EXPECT_TRUE(files.FileExists(path));
  EXPECT_EQ(this->Listing(), Names{"Tallyra.ini"});
}

TYPED_TEST_P(FileSystemContract, AWriterReplacesTheTargetOnlyAtCommit) {
  auto& files = this->Files();
  const std::string& path = this->path;
  ASSERT_TRUE(files.WriteFileAtomically(path, "old"));
  {
    // This writer is dropped without Commit, so the file must still read "old".
    auto dropped = files.CreateFileAtomically(path);
    ASSERT_NE(dropped, nullptr);
    ASSERT_TRUE(dropped->Append("never"));
  }
  EXPECT_EQ(files.ReadFile(path), "old");
  auto writer = files.CreateFileAtomically(path);
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->Append("abc"));
  ASSERT_TRUE(writer->Append("def"));
  // Overwrite changes bytes already appended: in "abcdef", writing "XY" at offset 1 gives
  // "aXYdef".
  ASSERT_TRUE(writer->Overwrite(1, "XY"));
  EXPECT_EQ(files.ReadFile(path), "old");
  ASSERT_TRUE(writer->Commit());
  writer.reset();
  EXPECT_EQ(files.ReadFile(path), "aXYdef");
  EXPECT_EQ(this->Listing(), Names{"Tallyra.ini"});
}

TYPED_TEST_P(FileSystemContract, MakesFoldersAndAcceptsEitherSlashAndAnyCase) {
  auto& files = this->Files();
  const std::string data = this->In("Data");
  EXPECT_TRUE(files.MakeDirectory(data));
  // Making a folder that already exists still succeeds.
  EXPECT_TRUE(files.MakeDirectory(data));  // already there
  EXPECT_FALSE(files.FileExists(data));    // a folder is not a file
  // The path uses forward slashes and the read uses capitals, yet both name the same file.
  // FileNames keeps the case the file was written with.
  ASSERT_TRUE(files.WriteFileAtomically(this->subject.Folder() + "/Data/conn.dat", "x"));
  EXPECT_EQ(files.ReadFile(data + "\\CONN.DAT"), "x");
  EXPECT_EQ(files.FileNames(data), Names{"conn.dat"});
  EXPECT_EQ(this->Listing(), Names{});  // folders are left out

  EXPECT_TRUE(files.RemoveFile(data + "\\conn.dat"));
  EXPECT_FALSE(files.FileExists(data + "\\conn.dat"));
  // Removing a file that is already gone fails.
  EXPECT_FALSE(files.RemoveFile(data + "\\conn.dat"));
}

REGISTER_TYPED_TEST_SUITE_P(FileSystemContract, ReplacesTheWholeFileAndLeavesNoTemporaryFile,
                            AWriterReplacesTheTargetOnlyAtCommit,
                            MakesFoldersAndAcceptsEitherSlashAndAnyCase);

}  // namespace tallyra::contracts

#include "ledgerly/CompoundFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tallyra::ledgerly {
namespace {

// Counts what it is given and keeps none of it.
class CountingFile : public FileWriter {
 public:
  bool Append(std::string_view bytes) override {
    size += bytes.size();
    return true;
  }
  bool Overwrite(std::uint64_t, std::string_view) override { return true; }
  bool Commit() override { return true; }
  std::uint64_t size = 0;
};

// A stream size past 32 bits would be written cut to its low bits, and the
// export would claim a file that no program can read.
TEST(CompoundFileWriter, AStreamLongerThanTheDirectoryCanDescribeFailsTheFile) {
  CountingFile file;
  CompoundFileWriter container(file);
  const std::string chunk(64 << 20, 'x');
  while (container.Ok() && container.StreamSize() < CompoundFileWriter::kMaxStreamSize) {
    const auto room = CompoundFileWriter::kMaxStreamSize - container.StreamSize();
    container.Write(std::string_view(chunk).substr(0, std::min<std::uint64_t>(room, chunk.size())));
  }
  EXPECT_TRUE(container.Ok());
  container.Write("x");
  EXPECT_FALSE(container.Ok());
  EXPECT_EQ(container.StreamSize(), CompoundFileWriter::kMaxStreamSize);
  EXPECT_FALSE(container.Finish("Workbook"));
}

}  // namespace
}  // namespace tallyra::ledgerly

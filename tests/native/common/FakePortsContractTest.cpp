// The in-memory ports pass the cases their system ports pass under Wine.
#include "common/fakes/FakeClock.h"
#include "common/fakes/FakeLibraries.h"
#include "common/fakes/MemoryFileSystem.h"
#include "common/fakes/MemoryRegistry.h"
#include "tests/contracts/ClockContract.h"
#include "tests/contracts/FileSystemContract.h"
#include "tests/contracts/LibrariesContract.h"
#include "tests/contracts/RegistryContract.h"

namespace tallyra::contracts {
namespace {

// Subjects wrap each fake in the shape the contract templates expect.
struct MemoryRegistrySubject {
  fakes::MemoryRegistry registry;
};

struct MemoryFileSystemSubject {
  // The folder the file system contract works in.
  std::string Folder() const { return "C:\\Contract"; }
  fakes::MemoryFileSystem files;
};

// Puts one library with a DllCanUnloadNow export at the path Existing() returns. Missing() names a
// path the fake does not hold.
struct FakeLibrariesSubject {
  FakeLibrariesSubject() {
    libraries.libraries["C:\\Tallyra\\Recstash.dll"].exports["DllCanUnloadNow"] = 1;
  }
  std::string Existing() const { return "C:\\Tallyra\\Recstash.dll"; }
  std::string Missing() const { return "C:\\Tallyra\\Missing.dll"; }
  fakes::FakeLibraries libraries;
};

}  // namespace

// Each line runs one shared contract suite against a fake, the same cases the system ports are
// held to.
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, RegistryContract, MemoryRegistrySubject);
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, FileSystemContract, MemoryFileSystemSubject);
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, ClockContract, fakes::FakeClock);
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, LibrariesContract, FakeLibrariesSubject);

}  // namespace tallyra::contracts

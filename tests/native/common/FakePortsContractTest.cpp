// The in-memory ports pass the cases their system ports pass under Wine.
#include "common/fakes/MemoryFileSystem.h"
#include "common/fakes/MemoryRegistry.h"
#include "tests/contracts/FileSystemContract.h"
#include "tests/contracts/RegistryContract.h"

namespace tallyra::contracts {
namespace {

struct MemoryRegistrySubject {
  fakes::MemoryRegistry registry;
};

struct MemoryFileSystemSubject {
  std::string Folder() const { return "C:\\Contract"; }
  fakes::MemoryFileSystem files;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, RegistryContract, MemoryRegistrySubject);
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, FileSystemContract, MemoryFileSystemSubject);

}  // namespace tallyra::contracts

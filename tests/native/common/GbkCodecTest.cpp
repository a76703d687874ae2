/*
 * Runs the shared text codec contract cases against GbkCodec.
 */
#include "common/posix/GbkCodec.h"

#include "tests/contracts/TextCodecContract.h"

namespace tallyra::contracts {

INSTANTIATE_TYPED_TEST_SUITE_P(Gbk, TextCodecContract, GbkCodec);

}  // namespace tallyra::contracts

// The portable byte scan, for processors without SSE2.
#define XML_BYTE_SCAN_PORTABLE 1
#include "tests/xml/ByteScanChecks.h"

namespace xml::test {
namespace {

TEST(PortableByteScan, BlocksMarkTheBytesAsked) { checkBlocks(); }
TEST(PortableByteScan, CensusCountsMarkupInAnyPieces) { checkCensus(); }

} // namespace
} // namespace xml::test

// The byte scan as this processor builds it.
#include "tests/xml/ByteScanChecks.h"

namespace xml::test {
namespace {

TEST(ByteScan, BlocksMarkTheBytesAsked) { checkBlocks(); }
TEST(ByteScan, CensusCountsMarkupInAnyPieces) { checkCensus(); }

} // namespace
} // namespace xml::test

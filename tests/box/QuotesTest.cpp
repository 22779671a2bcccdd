/*
 * Tests the quotes: quoteText returns a fixed quote for each number with that quote's own leading
 * and trailing spaces. pickQuote maps a seed to a number from 1 to 10, the same seed giving the
 * same number, and 500 seeds reach every value.
 */
#include "box/shell/Quotes.h"
#include "base/GbkLiteral.h"

#include <gtest/gtest.h>

#include <set>

using namespace box;

TEST(Quotes, EachQuoteCarriesItsOwnPadding)
{
    EXPECT_EQ(quoteText(1), base::Text(12, ' ') + "人长得漂亮不如活得漂亮"_gbk + " ");
    EXPECT_EQ(quoteText(8), base::Text(6, ' ') + "微小的幸福就在身边，容易满足就是天堂"_gbk);
    EXPECT_EQ(quoteText(10), base::Text(14, ' ') + "让未来到来，让过去过去"_gbk);
}

TEST(Quotes, PickDrawsEveryNumberFromOneToTenAndNothingElse)
{
    std::set<int> drawn;
    for (std::uint64_t seed = 0; seed < 500; ++seed)
        drawn.insert(pickQuote(seed));
    EXPECT_EQ(drawn, (std::set<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(pickQuote(1234), pickQuote(1234));
}

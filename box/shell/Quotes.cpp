/*
 * Holds the ten start-up quotes, each with its own padding, and turns a quote number into padded
 * GBK text. pickQuote draws that number from a seeded 64-bit Mersenne Twister over exactly the
 * 1-based range that quoteText expects, so the same seed always gives the same quote.
 */
#include "box/shell/Quotes.h"

#include "base/Encoding.h"
#include "box/shell/PaddedNotice.h"

#include <cassert>
#include <random>
#include <string_view>

namespace box {
namespace {

struct Quote {
    int spacesBefore;
    std::string_view text; // UTF-8
    int spacesAfter;
};

constexpr Quote kQuotes[kQuoteCount] = {
    {12, "人长得漂亮不如活得漂亮", 1},
    {9, "你发怒一分钟，便失去60秒的幸福", 0},
    {9, "闭上眼睛，我看到了我的前途……", 0},
    {10, "如果你现在不开心，有我陪着你", 0},
    {10, "快乐要懂得分享，才能加倍快乐", 0},
    {10, "知识就像内裤，看不见但很重要", 1},
    {9, "我可以选择放弃，但不能放弃选择", 1},
    {6, "微小的幸福就在身边，容易满足就是天堂", 0},
    {16, "跌倒了，爬起来再哭", 0},
    {14, "让未来到来，让过去过去", 0},
};

} // namespace

base::Text quoteText(int number)
{
    assert(number >= 1 && number <= kQuoteCount);
    // Numbers are 1-based, so quote 1 is kQuotes[0].
    const Quote& quote = kQuotes[number - 1];
    return paddedNotice(base::utf8ToGbkLossy(quote.text), quote.spacesBefore, quote.spacesAfter);
}

int pickQuote(std::uint64_t seed)
{
    std::mt19937_64 generator(seed);
    return std::uniform_int_distribution<int>(1, kQuoteCount)(generator);
}

} // namespace box

#pragma once
// The checks both forms of the byte scan must pass, compared with plain byte loops. Included by
// one test file per form; everything here has internal linkage, so each file gets its own copy.
#include "xml/ByteScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace xml::test {
namespace {

// Texts of every length up to three blocks and a tail, with the markup bytes, high bytes and
// their neighbours at every position.
std::vector<std::string> scanTexts()
{
    std::vector<std::string> texts;
    const std::string fill = "ab<c!d@e\x80\xFF;=?>\x3B\x3D\xBC\xC0\xA1\x21\x40\x3C";
    for (std::size_t length = 0; length <= 3 * kScanBlock + 5; ++length) {
        for (std::size_t shift = 0; shift < fill.size(); shift += 3) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i)
                text += fill[(i * 7 + shift) % fill.size()];
            texts.push_back(text);
        }
    }
    texts.push_back(std::string(255 * kScanBlock * 2 + 7, '<')); // lanes summed more than once
    return texts;
}

void checkBlocks()
{
    for (const std::string& text : scanTexts()) {
        for (std::size_t at = 0; at + kScanBlock <= text.size(); ++at) {
            std::uint32_t opens = 0;
            std::uint32_t highs = 0;
            for (std::size_t i = 0; i < kScanBlock; ++i) {
                opens |= static_cast<std::uint32_t>(text[at + i] == '<') << i;
                highs |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[at + i]) >= 0x80) << i;
            }
            ASSERT_EQ(blockMatches(text.data() + at, '<'), opens) << text;
            ASSERT_EQ(blockHighBits(text.data() + at), highs) << text;
        }
    }
}

void checkCensus()
{
    for (const std::string& text : scanTexts()) {
        // Whole, and in two pieces split everywhere: a census adds up.
        for (std::size_t split = 0; split <= std::min<std::size_t>(text.size(), 3 * kScanBlock); ++split) {
            MarkupCensus census;
            census.add(std::string_view(text).substr(0, split));
            census.add(std::string_view(text).substr(split));
            ASSERT_EQ(census.opens, static_cast<std::size_t>(std::count(text.begin(), text.end(), '<'))) << text;
            ASSERT_EQ(census.hasBang, text.find('!') != std::string::npos) << text;
            ASSERT_EQ(census.hasAt, text.find('@') != std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace xml::test

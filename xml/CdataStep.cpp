/*
 * Lifts CDATA sections out of a document and puts their bytes back on request. makeMarker picks an
 * "@"-prefixed letter string absent from the text. extractCdata replaces each section with the
 * marker, a comma, its number and ".", storing the section's bytes, and restoreCdata turns a value
 * holding such a reference back into those bytes. Both steps must use the same marker and store.
 */
#include "xml/CdataStep.h"

#include <charconv>
#include <chrono>
#include <random>

namespace xml {
namespace {

constexpr std::string_view kSectionStart = "<![CDATA[";
constexpr std::string_view kSectionEnd = "]]>";
constexpr int kFixedLengthDraws = 100;
constexpr std::size_t kMarkerLetters = 5;

} // namespace

base::Text makeMarker(std::string_view data)
{
    // Seeded from the steady clock; only the marker's absence from the data matters.
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> letter(0, 25);
    std::size_t letters = kMarkerLetters;
    for (int draw = 1;; ++draw) {
        // After 100 five-letter draws that all occur in the data, each further draw adds one
        // letter, so the loop ends at the latest once the marker is longer than the data.
        if (draw > kFixedLengthDraws)
            ++letters;
        base::Text marker = "@";
        for (std::size_t i = 0; i < letters; ++i)
            marker += static_cast<char>('A' + letter(random));
        if (data.find(marker) == std::string_view::npos)
            return marker;
    }
}

void extractCdata(base::Text& data, std::string_view marker, std::vector<base::ByteSet>& store)
{
    // Markup is full of "<", which a plain find would stop at every time; "!" is rare.
    auto findStart = [&](std::size_t from) {
        // Searching from one past `from` keeps bang - 1 at or after `from`; near the end, compare
        // sees fewer bytes and simply fails.
        for (std::size_t bang = data.find('!', from + 1); bang != base::Text::npos; bang = data.find('!', bang + 1)) {
            if (data.compare(bang - 1, kSectionStart.size(), kSectionStart) == 0)
                return bang - 1;
        }
        return base::Text::npos;
    };
    std::size_t start = findStart(0);
    if (start == base::Text::npos)
        return;
    // Built in one pass: replacing in place would move the tail once per section.
    base::Text result;
    result.reserve(data.size());
    std::size_t copied = 0;
    std::size_t lastSectionEnd = base::Text::npos;
    while (start != base::Text::npos) {
        std::size_t contentStart = start + kSectionStart.size();
        std::size_t end = data.find(kSectionEnd, contentStart);
        // An unterminated section stops the scan, and it and the rest stay as they are.
        if (end == base::Text::npos)
            break;
        const auto contentBegin = data.begin() + static_cast<std::ptrdiff_t>(contentStart);
        const auto contentEnd = data.begin() + static_cast<std::ptrdiff_t>(end);
        // A section that starts right where the last one ended continues it: that is how a value
        // holding "]]>" is written.
        if (!store.empty() && start == copied && copied == lastSectionEnd) {
            store.back().insert(store.back().end(), contentBegin, contentEnd);
        } else {
            store.emplace_back(contentBegin, contentEnd);
            result.append(data, copied, start - copied);
            result += marker;
            result += ',';
            // Numbers start at 1, so the third section becomes marker + ",3.".
            result += std::to_string(store.size());
            result += '.';
        }
        copied = end + kSectionEnd.size();
        lastSectionEnd = copied;
        start = findStart(copied);
    }
    // Copies the tail after the last section, or from an unterminated one, unchanged.
    result.append(data, copied);
    data = std::move(result);
}

std::string_view restoreCdata(std::string_view value, std::string_view marker, const std::vector<base::ByteSet>& store)
{
    if (store.empty() || marker.empty())
        return value;
    std::size_t at = value.find(marker);
    if (at == std::string_view::npos)
        return value;
    // The number starts one byte past the marker, skipping the comma unchecked, and runs to the
    // next "."; a "." right after the marker fails the check below.
    std::size_t numberStart = at + marker.size() + 1;
    std::size_t numberEnd = value.find('.', at + marker.size());
    if (numberEnd == std::string_view::npos || numberStart > numberEnd)
        return value;
    std::size_t entry = 0;
    const char* first = value.data() + numberStart;
    const char* last = value.data() + numberEnd;
    auto [stop, error] = std::from_chars(first, last, entry);
    // Entry 0, or one beyond the store, leaves the value as it is.
    if (error != std::errc() || stop != last || entry < 1 || entry > store.size())
        return value;
    // The whole value becomes the stored bytes, even when other text surrounds the reference; the
    // view points into `store`, which must outlive it.
    return base::asView(store[entry - 1]);
}

} // namespace xml

// Path resolution and positional paths of the node table.
#include "xml/XmlTree.h"

#include <algorithm>
#include <climits>

namespace xml {
namespace {

bool isGbkLeadByte(char byte)
{
    auto value = static_cast<unsigned char>(byte);
    return value >= 0x81 && value <= 0xFE;
}

// Every "/" ends a segment; a last piece counts only when not empty. The second byte of a
// double-byte character is never taken for "/".
std::vector<std::string_view> splitPath(std::string_view path)
{
    // A "/" ends a segment even when nothing precedes it: "user/id/" gives "user" and "id", "a//b"
    // gives "a", "" and "b".
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A lead byte with a following byte skips that byte; a lead byte at the very end counts as
        // a single byte.
        if (isGbkLeadByte(path[i]) && i + 1 < path.size()) {
            ++i;
        } else if (path[i] == '/') {
            segments.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < path.size())
        segments.push_back(path.substr(start));
    return segments;
}

// The decimal number the text begins with, 0 when it begins with anything else; saturates
// rather than overflowing, which still names nothing.
int leadingNumber(std::string_view text)
{
    long long number = 0;
    for (char byte : text) {
        if (byte < '0' || byte > '9')
            break;
        // Clamped at INT_MAX on every digit, so "99999999999" yields INT_MAX, not a wrapped value.
        number = std::min<long long>(number * 10 + (byte - '0'), INT_MAX);
    }
    return static_cast<int>(number);
}

} // namespace

int XmlTree::resolveSegment(int current, std::string_view segment) const
{
    std::optional<std::size_t> at;
    // A negative current means document level, where `at` stays empty; any other number must name
    // a live node.
    if (current >= 0) {
        at = indexOf(current);
        if (!at)
            return -1;
    }
    if (segment.starts_with("@#")) {
        int number = leadingNumber(segment.substr(2));
        // Non-digits after "@#" give 0, which counts only for exactly "@#0", the root; any other
        // number is returned unchecked, and pathToNumber's final test or the next indexOf rejects
        // it.
        return number == 0 && segment != "@#0" ? -1 : number;
    }
    if (segment.starts_with('@')) {
        if (segment.size() == 1)
            return -1;
        int position = leadingNumber(segment.substr(1));
        // At document level only position 1 exists, and it names the root.
        if (!at)
            return position == 1 ? 0 : -1;
        std::span<const int> children = m_nodes.children(*at);
        if (position < 1 || static_cast<std::size_t>(position) > children.size())
            return -1;
        // Positions are 1-based, so "@2" takes the second entry of the child list.
        return children[static_cast<std::size_t>(position) - 1];
    }
    if (!at) {
        std::optional<std::size_t> rootIndex = indexOf(0);
        // At document level a name matches only the root's own name.
        return rootIndex && m_nodes.name(*rootIndex) == segment ? 0 : -1;
    }
    for (int child : m_nodes.children(*at)) {
        std::optional<std::size_t> candidate = indexOf(child);
        // The first live child with that name in list order wins; freed or non-positive entries
        // are passed over.
        if (child > 0 && candidate && m_nodes.name(*candidate) == segment)
            return child;
    }
    return -1;
}

int XmlTree::pathToNumber(std::string_view path) const
{
    int current = -1;
    for (std::string_view segment : splitPath(path)) {
        int next = resolveSegment(current, segment);
        if (next == -1)
            return -1;
        // The root comes back as 0 and is turned into its real number, so the final test, which
        // needs at least 1, accepts a path ending at the root.
        current = next == 0 ? m_root : next;
    }
    // Freed entries stay in the table but are no longer nodes, so they are not named either.
    return current >= 1 && checkNode(current) >= 0 ? current : -1;
}

base::Text XmlTree::numberToPath(int number) const
{
    if (number == 0 || number == m_root)
        return "@1";
    if (checkNode(number) < 0)
        return {};
    std::vector<std::size_t> positions;
    // The walk climbs parent links until it reaches the root or a node whose stored parent is 0.
    for (int at = number; at != m_root && m_nodes.parent(static_cast<std::size_t>(at) - 1) != 0;) {
        int parentNumber = m_nodes.parent(static_cast<std::size_t>(at) - 1);
        std::optional<std::size_t> parent = indexOf(parentNumber);
        // No valid chain needs more steps than there are records, so a parent chain that loops
        // returns empty instead of running forever.
        if (!parent || positions.size() >= m_nodes.size())
            return {};
        std::span<const int> siblings = m_nodes.children(*parent);
        auto found = std::find(siblings.begin(), siblings.end(), at);
        if (found == siblings.end())
            return {};
        // Positions are 1-based and collected from the node upward.
        positions.push_back(static_cast<std::size_t>(found - siblings.begin()) + 1);
        at = static_cast<int>(*parent) + 1;
    }
    base::Text path = "@1";
    // Reversed to run from the root down: a node that is the second child of the root's third
    // child collects [2, 3] and becomes "@1/@3/@2".
    for (auto position = positions.rbegin(); position != positions.rend(); ++position)
        path += "/@" + std::to_string(*position);
    return path;
}

bool XmlTree::pathToNode(std::string_view path, XmlNode& out) const
{
    // Emptied before the lookup, so a failed path leaves out's lists empty without touching its
    // other fields.
    out.attributes.clear();
    out.children.clear();
    int number = pathToNumber(path);
    return number >= 1 && getNode(number, out);
}

} // namespace xml

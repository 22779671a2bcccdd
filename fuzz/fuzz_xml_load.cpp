// Loads arbitrary bytes as a document and exercises what callers do with the result: path
// lookups, positional paths, serialising, reloading, copying and removing nodes.
#include "xml/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the load options, the rest is the document.
    const bool convertOtherEncodings = data[0] & 1;
    const bool quoteAwareSplit = data[0] & 2;
    base::ByteSet bytes(data + 1, data + size);

    xml::XmlDocument document;
    if (!document.load(bytes, convertOtherEncodings, quoteAwareSplit)) {
        if (document.tree().nodeCount() != 0 || document.tree().root() != 0)
            std::abort(); // a failed load must leave the document empty
        return 0;
    }
    const xml::XmlTree& tree = document.tree();
    base::Text value;
    for (const char* path : { "user/id/", "@1/@1", "@#0/@1", "@1/@2/@1", "@#1" })
        document.valueAt(path, value);
    // Every node under the root has a positional path naming it again. Nodes beside an earlier
    // top-level element (whose parent is 0) get a path too, but it need not name them.
    for (int number = 1; number <= tree.nodeCount(); ++number) {
        int found = tree.pathToNumber(tree.numberToPath(number));
        int ancestor = number;
        for (int steps = 0; ancestor != 0 && ancestor != tree.root() && steps <= tree.nodeCount(); ++steps)
            ancestor = tree.node(ancestor)->parent;
        if (ancestor == tree.root() && found != number)
            std::abort();
    }
    // Serialised text need not load again (names and values may hold ">"), but must not crash.
    xml::XmlDocument reloaded;
    reloaded.load(document.toBytes(), false, true);
    xml::XmlDocument copy = document.copy();
    if (!(copy == document))
        std::abort();
    if (tree.nodeCount() > 1)
        copy.tree().removeNode(1);
    copy.tree().addNode(0);
    copy.toText();
    return 0;
}

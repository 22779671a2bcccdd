// The manifest rules both programs share, and the exact request lines of a download attempt.
#include "updater/Downloader.h"
#include "updater/Manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Ver and Name are taken only from the first child element of the root, whatever the element names
// are. An entry in second place, a root without children, non-XML text and empty input all give
// empty strings.
TEST(Manifest, ReadsOnlyTheFirstChildOfTheRoot)
{
    struct Case {
        const char* what;
        const char* document;
        const char* version;
        const char* name;
    } cases[] = {
        {"declaration and entry", "<?xml version=\"1.0\" encoding=\"gb2312\"?><u><f Ver=\"2012.5.1\" Name=\"nimdesk\" Size=\"5\" Sig=\"c2ln\"/></u>", "2012.5.1", "nimdesk"},
        {"element names do not matter", "<a><b Name=\"x\" Ver=\"1\"></b><c Ver=\"9\"/></a>", "1", "x"},
        {"entry in the second place", "<u><note/><f Ver=\"2\" Name=\"n\"/></u>", "", ""},
        {"no attributes", "<u><f/></u>", "", ""},
        {"root without children", "<u Ver=\"1\"/>", "", ""},
        {"not XML", "Ver=\"1\" Name=\"n\"", "", ""},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        auto entry = updater::readEntry(base::toByteSet(c.document));
        EXPECT_EQ(entry.version, c.version) << c.what;
        EXPECT_EQ(entry.name, c.name) << c.what;
    }
}

TEST(Manifest, AnyDifferenceOfVersionsAsksForAnUpdate)
{
    struct Case {
        const char* local;
        const char* remote;
        bool update;
    } cases[] = {
        {"1.0", "1.0", false}, {"1.0", "1.0a", true}, {"1.0", "0.9", true}, {"1.0A", "1.0a", true},
        {"", "1.0", true}, {"1.0", "", false}, {"", "", false},
    };
    // The comparison is plain string inequality, not an ordering: "0.9" after "1.0" and a
    // difference in letter case both ask for an update. An empty local version with a non-empty
    // remote one asks for an update. An empty remote version never does.
    for (const auto& c : cases)
        EXPECT_EQ(updater::needsUpdate(c.local, c.remote), c.update) << "'" << c.local << "' -> '" << c.remote << "'";
}

TEST(Manifest, OnlyPlainFileNamesAreAccepted)
{
    // Accepted names may hold dots anywhere, even at the start. Rejected are the empty name, "."
    // and "..", any forward slash or backslash, and a newline.
    for (const char* name : {"nimdesk", "nimdesk.exe", "a..b", ".hidden"})
        EXPECT_TRUE(updater::isPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../nimdesk", "sub/nimdesk", "/etc/passwd", "..\\nimdesk", "nim\ndesk"})
        EXPECT_FALSE(updater::isPlainFileName(name)) << name;
}

TEST(Manifest, StoreLocalReplacesTheCopyOnlyWithAManifest)
{
    // Naming the folder after the pid keeps test processes that run at the same time from sharing
    // it.
    fs::path folder = fs::temp_directory_path() / ("manifest-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::string published = "<u><f Ver=\"2.0\" Name=\"nimdesk\" Sig=\"c2ln\"/></u>";

    EXPECT_TRUE(updater::storeLocal(base::toByteSet(published), folder.string()));
    auto stored = updater::readLocalEntry(folder.string());
    EXPECT_EQ(stored.version, "2.0");
    EXPECT_EQ(stored.signature, "c2ln");

    // An entry without Ver, and empty input, are both refused with false and leave the stored
    // manifest byte for byte as it was. 370 also checks that no temporary file is left beside it.
    EXPECT_FALSE(updater::storeLocal(base::toByteSet("<u><f Name=\"x\"/></u>"), folder.string()));
    EXPECT_FALSE(updater::storeLocal({}, folder.string()));
    std::ostringstream kept;
    kept << std::ifstream(folder / "gengxin.xml").rdbuf();
    EXPECT_EQ(kept.str(), published);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

TEST(Downloader, SendsTheFixedHeadersAndTheRangeLineOnlyWhenResuming)
{
    std::vector<std::string> fixed {
        "Accept: */*",
        "Accept-Language: zh-cn",
        "Accept-Encoding: gzip, deflate",
        "User-Agent: Mozilla/4.0(compatible; MSIE 6.0; Windows NT 5.0; MyIE2; .NET CLR 1.1.4322)",
    };
    // When not resuming, the offset is ignored (500 adds nothing). When resuming,
    // "Range:bytes=<offset>-" follows the four fixed lines, with no space after the colon.
    EXPECT_EQ(updater::Downloader::requestHeaders(false, 500), fixed);
    fixed.push_back("Range:bytes=123456-");
    EXPECT_EQ(updater::Downloader::requestHeaders(true, 123456), fixed);
}

} // namespace

/*
 * Tests the multipart body builder, the upload-address parser and the streamed multipart send. The
 * helpers rebuild expected bodies from the same delimiter and part layouts; every file part is
 * named upload.jpg and typed image/jpg, whatever the file. PictureFolder writes real files into a
 * temporary folder, so the builder reads them from disk. pictureBytes supplies binary content.
 * File paths go into fields URL-encoded twice, because the builder decodes field values twice
 * before opening a file.
 */
#include "http/MultipartBody.h"
#include "http/MultipartUpload.h"
#include "http/UploadAddress.h"
#include "http/UrlCodec.h"
#include "tests/http/ScriptedStream.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace http;
using http::test::ScriptedStream;

namespace {

// The delimiter is "--" followed by the boundary announced in the Content-Type header, as the
// upload test's expected head shows.
const std::string kDelimiter = "--------------------4ea38943271ab\r\n";
// Every expected body ends here, with no CR LF after the closing dashes.
const std::string kClosing = "--------------------4ea38943271ab--";

std::string text(const base::ByteSet& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string textPart(const std::string& name, const std::string& value)
{
    return kDelimiter + "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

std::string filePart(const std::string& name, const std::string& content)
{
    return kDelimiter + "Content-Disposition: form-data; name=\"" + name
        + "\"; filename=\"upload.jpg\"\r\nContent-Type: image/jpg\r\n\r\n" + content + "\r\n";
}

// A scratch folder for the pictures a test uploads, removed afterwards.
class PictureFolder {
public:
    // A random suffix keeps tests that run at the same time from sharing one folder.
    PictureFolder() : m_path(std::filesystem::temp_directory_path() / ("http-tests-" + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~PictureFolder() { std::filesystem::remove_all(m_path); }

    // Writes `content` to the file `name` and gives its full name.
    std::string write(const std::string& name, const std::string& content) const
    {
        std::string path = (m_path / name).string();
        // Binary mode writes bytes such as CR and LF unchanged.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    std::filesystem::path m_path;
};

std::string pictureBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 % 256);
    return bytes;
}

} // namespace

TEST(MultipartBody, TextAndFilePartsInFieldOrder)
{
    PictureFolder folder;
    std::string picture = pictureBytes(3000);
    std::string path = folder.write("C:\\a.jpg", picture);  // a colon and a backslash survive both decodings
    // "%25E4%25B8%25AD" decodes to "%E4%B8%AD" and then to the GBK form of 中; the builder then
    // sends it as UTF-8 "\xE4\xB8\xAD".
    std::vector<base::Text> fields = {"status=%25E4%25B8%25AD", "pic=" + urlEncode(urlEncode(path))};
    EXPECT_EQ(text(MultipartBody(fields, isDefaultFileField).joined()),
        textPart("status", "\xE4\xB8\xAD") + filePart("pic", picture) + kClosing);
}

TEST(MultipartBody, FieldShapes)
{
    struct Case {
        const char* what;
        std::vector<base::Text> fields;
        FileFieldTest isFileField;
        std::string body;
    };
    // Decoding is worked through twice: "a%253Db=c" becomes "a%3Db=c" and then "a=b=c", split only
    // at the first '='. "%25D6" becomes "%D6", a UTF-8 lead byte with nothing after it, so the
    // whole value decodes to empty. A missing file or a folder still yields a file part, with no
    // content.
    const Case cases[] = {
        {"no fields", {}, isDefaultFileField, kClosing},
        {"empty fields add nothing", {"", "a=1", ""}, isDefaultFileField, textPart("a", "1") + kClosing},
        {"no '=': empty name and value", {"novalue"}, isDefaultFileField, textPart("", "") + kClosing},
        {"value keeps later '='", {"q=a%253Db=c"}, isDefaultFileField, textPart("q", "a=b=c") + kClosing},
        {"GBK name and value go out as UTF-8", {"\xD6\xD0=%25D6"}, isDefaultFileField, textPart("\xE4\xB8\xAD", "") + kClosing},
        {"missing file: empty part", {"image=%252Fno%252Fsuch.jpg"}, isDefaultFileField, filePart("image", "") + kClosing},
        {"a folder is no picture", {"file=%252Ftmp"}, isDefaultFileField, filePart("file", "") + kClosing},
        {"no file fields: pic is text", {"pic=a.jpg"}, [](const base::Text&) { return false; }, textPart("pic", "a.jpg") + kClosing},
        {"names compare exactly", {"Pic=a.jpg"}, isDefaultFileField, textPart("Pic", "a.jpg") + kClosing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(MultipartBody(c.fields, c.isFileField).joined()), c.body) << c.what;
}

TEST(UploadAddress, SchemeHostPortAndTarget)
{
    struct Case {
        std::string url;
        std::string apiBase;
        std::optional<std::string> host;
        std::string hostName;
        int port;
        std::string target;
        bool secure;
    };
    const Case cases[] = {
        {"http://api.example.cn/statuses/upload.xml?a=1", "http://api.example.cn/", "api.example.cn", "api.example.cn", 80, "/statuses/upload.xml?a=1", false},
        {"http://127.0.0.1:8080/up?x", "http://127.0.0.1:8080/", "127.0.0.1:8080", "127.0.0.1", 8080, "/up?x", false},
        {"http://other.cn/a/b", "http://api.example.cn/", "other.cn", "other.cn", 80, "http://other.cn/a/b", false},
        // Without an API base the url's own root is one: the target is its path.
        {"http://h/", "", "h", "h", 80, "/", false},
        {"http://h:65535/a?b", "", "h:65535", "h", 65535, "/a?b", false},
        {"https://api.example.cn/up", "https://api.example.cn/", "api.example.cn", "api.example.cn", 443, "/up", true},
        {"HTTPS://h:8443/x", "", "h:8443", "h", 8443, "/x", true},
        {"ftp://h/x", "", std::nullopt, "", 0, "", false},
        {"//h/x", "", std::nullopt, "", 0, "", false},
        {"http://host-only", "", std::nullopt, "", 0, "", false},
        {"no-scheme/path", "", std::nullopt, "", 0, "", false},
        {"http:///path", "", std::nullopt, "", 0, "", false},
        {"http://h:0/", "", std::nullopt, "", 0, "", false},
        {"http://h:99999/", "", std::nullopt, "", 0, "", false},
        {"http://h:8o/", "", std::nullopt, "", 0, "", false},
        {"http://:80/", "", std::nullopt, "", 0, "", false},
        {"http://h/a b", "", std::nullopt, "", 0, "", false},
        {"http://h/a\r\nX-Injected: 1", "", std::nullopt, "", 0, "", false},
    };
    for (const auto& c : cases) {
        auto address = uploadAddress(c.url, c.apiBase);
        // ASSERT ends the test at the first mismatch, so *c.host below is dereferenced only when
        // both the result and the expectation are present.
        ASSERT_EQ(address.has_value(), c.host.has_value()) << c.url;
        if (!address)
            continue;
        EXPECT_EQ(address->host, *c.host) << c.url;
        EXPECT_EQ(address->hostName, c.hostName) << c.url;
        EXPECT_EQ(address->port, c.port) << c.url;
        EXPECT_EQ(address->target, c.target) << c.url;
        EXPECT_EQ(address->secure, c.secure) << c.url;
    }
}

TEST(MultipartUpload, WritesHeadThenBodyInBlocksOf1440)
{
    PictureFolder folder;
    std::string picture = pictureBytes(5000);
    std::string path = folder.write("p.jpg", picture);
    UploadAddress address {"api.example.cn", "api.example.cn", 80, "/statuses/upload.xml?source=1"};
    // failAtEnd makes the read after the answer fail like a time-out; the answer still counts as
    // complete because its 4 announced bytes have arrived.
    ScriptedStream stream({"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n<ok>"}, true);
    Answer answer = sendMultipart(stream, address, {"status=hi", "pic=" + urlEncode(urlEncode(path))}, isDefaultFileField, 1 << 20);

    std::string body = textPart("status", "hi") + filePart("pic", picture) + kClosing;
    std::string head = "POST /statuses/upload.xml?source=1 HTTP/1.1\r\nUser-Agent: Quillet SDK\r\nHost: api.example.cn\r\n"
                       "Accept: */*\r\nContent-Length: "
        + std::to_string(body.size())
        + "\r\nContent-Type: multipart/form-data; boundary=------------------4ea38943271ab\r\n\r\n";
    EXPECT_EQ(stream.written(), head + body);
    size_t total = head.size() + body.size();
    // Rounds up. Example: a total of 5400 bytes gives (5400 + 1439) / 1440 = 4 writes, three of
    // 1440 and a last one of 1080.
    ASSERT_EQ(stream.writes().size(), (total + 1439) / 1440);
    for (size_t i = 0; i + 1 < stream.writes().size(); ++i)
        EXPECT_EQ(stream.writes()[i].size(), 1440u);
    // The last write holds the remainder, from 1 to 1440 bytes.
    EXPECT_EQ(stream.writes().back().size(), total - 1440 * (stream.writes().size() - 1));
    // The peer keeps the connection open after a counted answer: it still ends complete.
    EXPECT_EQ(text(answer.bytes), "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n<ok>");
    EXPECT_EQ(answer.end, AnswerEnd::Complete);
}

TEST(MultipartBody, PictureThatChangesSizeBeforeSendingIsNotSentWrongly)
{
    PictureFolder folder;
    std::string path = folder.write("p.jpg", pictureBytes(100));
    MultipartBody body({"pic=" + urlEncode(urlEncode(path))}, isDefaultFileField);
    // The size is counted once, from the 100-byte file.
    size_t counted = body.size();
    // Checks both a shrunken and a grown file against the count made at construction.
    for (size_t size : {50u, 150u}) {
        folder.write("p.jpg", pictureBytes(size));
        // Even with a sink that accepts everything, writing fails once the file no longer matches
        // the counted size; joined() is then empty and size() keeps the old count.
        EXPECT_FALSE(body.writeTo([](auto) { return true; })) << size;
        EXPECT_TRUE(body.joined().empty()) << size;
        EXPECT_EQ(body.size(), counted);
    }
}

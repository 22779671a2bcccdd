#include "box/screenshot/ScreenshotPost.h"

#include "base/Encoding.h"
#include "base/GbkLiteral.h"
#include "box/NoticeText.h"
#include "microblog/MicroblogClient.h"
#include "xml/XmlDocument.h"

#include <random>

namespace box {

base::Text screenshotCaption()
{
    return "晒桌面到新浪微博"_gbk;
}

base::Text postingCaption()
{
    return "发布桌面截图中......"_gbk;
}

int drawPostNumber(std::uint32_t seed)
{
    std::minstd_rand generator(seed);
    return std::uniform_int_distribution<int>(1, 50)(generator);
}

base::Text defaultPostText(const base::Text& genderWord, std::string_view vendorHome, int number)
{
    return "是"_gbk + genderWord + "就大胆晒出你的桌面.  我正在用Nimbo盒子晒我的电脑桌面 "_gbk + base::Text(vendorHome)
        + "?p=" + std::to_string(number);
}

bool isStatusAnswer(const base::ByteSet& answer)
{
    auto text = base::asView(answer);
    if (text.starts_with("HTTP/")) {
        auto headersEnd = text.find("\r\n\r\n");
        if (headersEnd == std::string_view::npos)
            return false;
        text.remove_prefix(headersEnd + 4);
    }
    xml::XmlDocument document;
    base::Text id;
    return document.load(base::toByteSet(text), false, false) && document.valueAt("status/id/", id) && !id.empty();
}

PostOutcome postScreenshot(microblog::MicroblogClient& client, base::Text status, const std::string& jpegPath)
{
    // The client takes program text; file names are UTF-8 here and go back through GBK.
    auto answer = client.statusesUpload(status, base::utf8ToGbk(jpegPath).value_or(jpegPath));
    if (isStatusAnswer(answer.body))
        return {true, noticeText(11, "成功晒桌面截图到新浪微博"_gbk, 8)};
    return {false, noticeText(11, "晒桌面截图失败，请稍后再试"_gbk, 8)};
}

} // namespace box

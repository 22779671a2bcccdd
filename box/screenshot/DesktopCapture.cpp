#include "box/screenshot/DesktopCapture.h"

#include "base/GbkLiteral.h"
#include "box/NoticeText.h"
#include "platform/desktop/JpegConversion.h"
#include "platform/desktop/ScreenCapture.h"
#include "platform/files/FileSystem.h"

namespace box {

CaptureOutcome captureDesktop(const std::string& directory, const TokenPair& pairInUse)
{
    if (!pairInUse.complete())
        return {CaptureResult::NotSignedIn, noticeText(11, "请先用Nimbo盒子登陆新浪微博"_gbk, 8)};
    const std::string bitmapPath = directory + "/desk.bmp";
    const std::string jpegPath = directory + "/desk.jpg";
    auto bitmap = platform::desktop::captureScreenBitmap();
    bool captured = !bitmap.empty() && platform::files::writeFileAtomically(bitmapPath, base::asView(bitmap))
        && platform::desktop::convertBitmapToJpeg(bitmapPath, jpegPath, kScreenshotJpegQuality)
            == platform::desktop::JpegError::None;
    if (!captured)
        return {CaptureResult::CaptureFailed, noticeText(13, "桌面截图失败，请重试"_gbk, 12)};
    return {};
}

} // namespace box

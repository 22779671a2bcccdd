/*
 * Captures the desktop and runs the dialog that posts the capture. CaptureDesktop shows the
 * capture's notice on failure, or loads this dialog. created() fills in an editable default text,
 * and post() hands the text and the JPEG path to a worker. The worker's outcome comes back through
 * context.post: an accepted post closes the dialog; a refused one re-enables the text for another
 * try.
 */
#include "box/windows/ScreenshotDialog.h"

#include "box/screenshot/DesktopCapture.h"
#include "box/screenshot/ScreenshotPost.h"
#include "box/shell/AccountSession.h"
#include "box/shell/BoxShell.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/PngEdit.h"

namespace box {
namespace {

namespace ui = platform::ui;
constexpr std::string_view kCaption = "编辑框1";
constexpr std::string_view kText = "编辑框2";

// This is the file the post uploads, in the same directory the capture is given.
std::string jpegPath(BoxShell& shell)
{
    return shell.account().setup().screenshotDirectory + "/desk.jpg";
}

} // namespace

void CaptureDesktop(BoxShell& shell)
{
    const CaptureOutcome outcome = captureDesktop(shell.account().setup().screenshotDirectory, shell.account().pairInUse());
    if (outcome.result != CaptureResult::Captured)
        return shell.ShowNotice(outcome.notice);
    if (BoxWindow* dialog = shell.load("ScreenshotDialog"))
        dialog->show();
}

// The worker is stopped and joined before the members go, since its task captures this.
ScreenshotDialog::~ScreenshotDialog()
{
    m_postWorker.stopAndJoin();
}

void ScreenshotDialog::created()
{
    // The current tick count is the only input to drawPostNumber, whose result goes into the
    // default text.
    const int number = drawPostNumber(static_cast<std::uint32_t>(ui::tickCount()));
    // Post and cancel look like the exit panels' confirm and cancel.
    setButtonPictures("按钮1", "exitpanel_button1_normal.png", "exitpanel_button1_over.png");
    setButtonPictures("按钮2", "exitpanel_button2_normal.png", "exitpanel_button2_over.png");
    // The post's text is the user's to edit, in the box its background draws for it.
    ui::moveWindow(control(kText), 11, 56, 437, 25);
    ui::sendMessage(control(kText), ui::EM_SETREADONLY, 0);
    skin::PngEdit(control(kText)).SetTextColor(0); // dark on the light box
    setControlText(kText, defaultPostText(shell().account().genderWord(), shell().services().vendorHome, number));
    recompose();
}

void ScreenshotDialog::clicked(std::string_view control)
{
    if (control == "按钮1")
        post();
    else if (control == "按钮2")
        shell().destroy(name());
}

void ScreenshotDialog::post()
{
    // A click while a post is under way does nothing, so only one post runs at a time.
    if (m_postWorker.isRunning())
        return;
    ui::enableWindow(control(kText), false);
    setControlText(kCaption, postingCaption());
    recompose();
    // The text and path are captured by value before the task starts, so the worker does not read
    // the controls.
    m_postWorker.start([this, status = controlText(kText), path = jpegPath(shell())](const ui::Worker::Context& context) {
        PostOutcome outcome = shell().account().withClient(
            [&](microblog::MicroblogClient& client) { return postScreenshot(client, status, path); });
        context.post([this, outcome = std::move(outcome)] {
            shell().ShowNotice(outcome.notice);
            if (outcome.accepted) {
                ui::postMessage(handle(), ui::WM_CLOSE);
                return;
            }
            ui::enableWindow(control(kText), true);
            setControlText(kCaption, screenshotCaption());
            recompose();
        });
    });
}

} // namespace box

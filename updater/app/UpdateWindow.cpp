/*
 * Builds and updates the updater's layered window: a frame whose look comes wholly from a back
 * picture drawn in memory and encoded as PNG, plus an edit for the status and a static label for
 * the percentage. Each progress change redraws the whole picture with a bar and figure, loads it
 * into the image table and swaps it in. The old handle is freed only after the form accepts the
 * new one.
 */
#include "updater/app/UpdateWindow.h"

#include "base/GbkLiteral.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Windows.h"
#include "platform/gfx/ImageTable.h"
#include "skin/ControlModule.h"
#include "skin/LoadDialog.h"

#include <algorithm>
#include <string>

namespace updater {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

constexpr int kStatusId = 2;
constexpr int kPercentageId = 1;
constexpr int kBackWidth = 350;
constexpr int kBackHeight = 38;

// Creates a visible child control of `parent` with the default GUI font and the given id.
ui::Window child(ui::Window parent, std::string_view className, const base::Text& text, int x, int y, int width, int height, int id)
{
    ui::Window window = ui::createWindow(0, className, text, ui::WS_CHILD | ui::WS_VISIBLE, x, y, width, height, parent, id);
    ui::sendMessage(window, ui::WM_SETFONT, ui::defaultGuiFont());
    return window;
}

} // namespace

base::ByteSet UpdateWindow::backImagePng(std::optional<unsigned> percent)
{
    gfx::Surface surface(kBackWidth, kBackHeight);
    gfx::Painter painter(surface);
    painter.fillGradient({0, 0, kBackWidth, kBackHeight}, 0xF0305C8C, 0xF0183A60, gfx::GradientDirection::Vertical);
    painter.frameRect({0, 0, kBackWidth, kBackHeight}, 0xFF0E2640);
    painter.drawLine({1, 1}, {348, 1}, 0x806A9CCC);
    if (percent) {
        // Capped at 100 so the bar never runs past the frame.
        unsigned shown = std::min(*percent, 100u);
        // A slim bar along the bottom edge and the figure in the free space right of the status.
        painter.fillRect({2, 33, kBackWidth - 4, 3}, 0x60000000);
        // The bar's width scales the 346 inner pixels; e.g. 50 percent gives 173 pixels.
        painter.fillRect({2, 33, (kBackWidth - 4) * shown / 100.0, 3}, 0xFF8FD14F);
        painter.drawText(std::to_string(shown) + "%", {296, 4, 50, 28}, gfx::Font {"Tahoma", 12}, 0xFFFFFFFF,
            gfx::HorizontalAlign::Far);
    }
    return surface.encodePng();
}

UpdateWindow::UpdateWindow()
{
    // Image support is started before the first picture is loaded below.
    skin::StartImageSupport();
    ui::Window window = ui::createWindow(ui::WS_EX_TOOLWINDOW | ui::WS_EX_TOPMOST, ui::kFrameClass, "update"_gbk, ui::WS_POPUP, 50, 50, 375, 38);
    m_form.Attach(window);
    // The first picture has no bar or figure.
    m_backImage = skin::LoadImageFromBytes(backImagePng());
    m_form.SetBackImage(m_backImage);
    ui::Window status = child(window, ui::kEditClass, "Nimbo微博盒子有最新版本，正在更新..."_gbk, 79, 2, 212, 38, kStatusId);
    m_status.AttachEdit(status);
    // Colour 1 with alpha 0: neither the edit's back nor its border shows over the picture.
    m_status.SetBackColor(1, 0);
    m_status.SetOrderColor(1, 0);
    m_status.SetTextColor(0xFFFFFF);
    m_percentage = child(window, ui::kStaticClass, {}, 7, 7, 289, 24, kPercentageId);
    m_form.RefreshChildren();
    // RefreshChildren presents the form; it stays hidden until the file is ready.
    ui::showWindow(window, ui::SW_HIDE);
}

UpdateWindow::~UpdateWindow()
{
    // Frees the last picture handed to the form.
    gfx::ImageTable::remove(m_backImage);
}

void UpdateWindow::show() const
{
    // Shown without activating, so the strip does not take focus from another window.
    ui::showWindow(m_form.Handle(), ui::SW_SHOWNOACTIVATE);
}

void UpdateWindow::setStatus(const base::Text& text) const
{
    ui::setWindowText(m_status.Handle(), text);
}

void UpdateWindow::setProgress(unsigned percent)
{
    ui::setWindowText(m_percentage, std::to_string(percent) + "%");
    skin::ImageHandle drawn = skin::LoadImageFromBytes(backImagePng(percent));
    // If the new picture fails to load or the form refuses it, it is freed and the old one stays,
    // so m_backImage keeps naming the picture the form holds.
    if (drawn == 0 || !m_form.SetBackImage(drawn)) {
        gfx::ImageTable::remove(drawn);
        return;
    }
    gfx::ImageTable::remove(m_backImage);
    m_backImage = drawn;
}

} // namespace updater

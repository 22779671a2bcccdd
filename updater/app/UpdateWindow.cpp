#include "updater/app/UpdateWindow.h"

#include "base/GbkLiteral.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Windows.h"
#include "skin/LoadDialog.h"

namespace updater {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

constexpr int kStatusId = 2;
constexpr int kPercentageId = 1;

ui::Window child(ui::Window parent, std::string_view className, const base::Text& text, int x, int y, int width, int height, int id)
{
    ui::Window window = ui::createWindow(0, className, text, ui::WS_CHILD | ui::WS_VISIBLE, x, y, width, height, parent, id);
    ui::sendMessage(window, ui::WM_SETFONT, ui::defaultGuiFont());
    return window;
}

} // namespace

base::ByteSet UpdateWindow::backImagePng()
{
    gfx::Surface surface(350, 38);
    gfx::Painter painter(surface);
    painter.fillGradient({0, 0, 350, 38}, 0xF0305C8C, 0xF0183A60, gfx::GradientDirection::Vertical);
    painter.frameRect({0, 0, 350, 38}, 0xFF0E2640);
    painter.drawLine({1, 1}, {348, 1}, 0x806A9CCC);
    return surface.encodePng();
}

UpdateWindow::UpdateWindow()
{
    skin::StartImageSupport();
    ui::Window window = ui::createWindow(ui::WS_EX_TOOLWINDOW | ui::WS_EX_TOPMOST, ui::kFrameClass, "update"_gbk, ui::WS_POPUP, 50, 50, 375, 38);
    m_form.Attach(window);
    m_form.SetBackImageBytes(backImagePng());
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

void UpdateWindow::show() const
{
    ui::showWindow(m_form.Handle(), ui::SW_SHOWNOACTIVATE);
}

void UpdateWindow::setStatus(const base::Text& text) const
{
    ui::setWindowText(m_status.Handle(), text);
}

void UpdateWindow::setPercentage(const base::Text& text) const
{
    ui::setWindowText(m_percentage, text);
}

} // namespace updater

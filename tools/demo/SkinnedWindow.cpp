/*
 * Builds the demo's skinned window from files in the assets folder. It sets up the skin's shared
 * resources and registers a page class whose procedure reports button clicks in the frame's status
 * text. It then loads the banner and calls SkinAllChildren before the popup frame exists, skins
 * that frame, and fills three hidden child pages with controls. Each page is built before it is
 * handed to the skin with AddTab.
 */
#include "tools/demo/SkinnedWindow.h"

#include "base/GbkLiteral.h"
#include "platform/gfx/IconEntries.h"
#include "platform/gfx/ImageTable.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/SkinResources.h"
#include "skin/SmartSkin.h"

#include <fstream>
#include <iterator>
#include <string>

namespace demo {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

// Reads a whole asset file into bytes. A missing or unreadable file gives an empty set rather than
// an error, so the failure only shows where the bytes are used.
base::ByteSet assetBytes(const char* name)
{
    std::ifstream in(std::string(NIMDESK_ASSETS_DIR) + "/" + name, std::ios::binary);
    // The default-constructed iterator is the end of the stream, so this copies every byte up to
    // end of file.
    return base::ByteSet(std::istreambuf_iterator<char>(in), {});
}

// A page's own procedure: what its buttons do shows in the window's status text.
ui::LResult pageProcedure(ui::Window page, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    // The high word of wParam carries the notification code and lParam carries the button's
    // handle. Only button clicks are handled here; every other message gets the default handling.
    if (message == ui::WM_COMMAND && ui::hiWord(static_cast<std::intptr_t>(wParam)) == ui::BN_CLICKED) {
        const ui::Window button = ui::Window::fromValue(lParam);
        // The status text lives on the frame, which is the page's parent. The clicked button's
        // caption is appended to the fixed prefix.
        skin::SmartSkin().SetStatusText(ui::getParent(page), "已点击："_gbk + ui::getWindowText(button));
        return 0;
    }
    return ui::defWindowProcedure(page, message, wParam, lParam);
}

ui::Window control(ui::Window parent, std::string_view className, const base::Text& text, std::uint32_t style, int x,
    int y, int width, int height)
{
    const ui::Window made = ui::createWindow(0, className, text, ui::WS_CHILD | ui::WS_VISIBLE | style, x, y, width,
        height, parent);
    // Each control gets a newly created default font.
    ui::sendMessage(made, ui::WM_SETFONT, ui::createFont(ui::FontSpec {}));
    return made;
}

ui::Window page(ui::Window window)
{
    // Pages are created without WS_VISIBLE at a token 10 x 10 size, and this file does not place
    // them any further.
    return ui::createWindow(0, "DemoSkinPage", "", ui::WS_CHILD, 0, 0, 10, 10, window);
}

} // namespace

ui::Window buildSkinnedWindow(int x, int y)
{
    // The build goes on if Create succeeds or if Get() already returns resources. A null window is
    // returned only when both fail.
    if (!skin::SkinResources::Create({ assetBytes("smartskin_frame.png"), assetBytes("smartskin_buttons.bmp"),
            assetBytes("nimdesk.ico") })
        && !skin::SkinResources::Get())
        return {};
    ui::registerClass({ "DemoSkinPage", &pageProcedure });
    skin::SmartSkin smartSkin;
    smartSkin.LoadSkinImageBytes(assetBytes("smartskin_banner.png"));
    smartSkin.SkinAllChildren();
    const ui::Window window = ui::createWindow(0, ui::kFrameClass, "皮肤窗口"_gbk,
        ui::WS_POPUP | ui::WS_VISIBLE | ui::WS_MINIMIZEBOX | ui::WS_MAXIMIZEBOX, x, y, 520, 380);
    const base::ByteSet icon = assetBytes("nimdesk.ico");
    // The title shows the window's own small icon (the skin's default stands in without one).
    ui::sendMessage(window, ui::WM_SETICON, ui::ICON_SMALL, gfx::ImageTable::add(gfx::IconEntries::decodeSize(icon, 16)));
    // Options: a help button, resizing, and a 400 x 300 minimum for this 520 x 380 window.
    smartSkin.Skin(window, { .helpButton = true, .sizable = true, .minWidth = 400, .minHeight = 300 });

    const ui::Window buttons = page(window);
    control(buttons, ui::kButtonClass, "确定"_gbk, ui::BS_PUSHBUTTON, 20, 20, 90, 26);
    control(buttons, ui::kButtonClass, "一个很长的按钮标题"_gbk, ui::BS_PUSHBUTTON, 120, 20, 90, 26);
    control(buttons, ui::kButtonClass, "提醒我"_gbk, ui::BS_AUTOCHECKBOX, 20, 60, 140, 18);
    const ui::Window ticked = control(buttons, ui::kButtonClass, "开机启动"_gbk, ui::BS_AUTOCHECKBOX, 20, 84, 140, 18);
    // Checked right after creation, so this second checkbox starts ticked while the first starts
    // clear.
    ui::sendMessage(ticked, ui::BM_SETCHECK, ui::BST_CHECKED);
    control(buttons, ui::kButtonClass, "单选"_gbk, ui::BS_AUTORADIOBUTTON, 20, 108, 140, 18);
    const ui::Window off = control(buttons, ui::kButtonClass, "不可用"_gbk, ui::BS_PUSHBUTTON, 220, 20, 90, 26);
    // Disabled so that the page shows the skin's look for a disabled button.
    ui::enableWindow(off, false);

    const ui::Window grouped = page(window);
    control(grouped, ui::kButtonClass, "显示微博提醒"_gbk, ui::BS_AUTOCHECKBOX, 32, 40, 200, 18);
    control(grouped, ui::kButtonClass, "应用"_gbk, ui::BS_PUSHBUTTON, 32, 80, 80, 26);
    // Made last, the group box lies beneath the controls it frames and paints first.
    control(grouped, ui::kButtonClass, "设置"_gbk, ui::BS_GROUPBOX, 16, 12, 300, 120);

    const ui::Window about = page(window);
    control(about, ui::kStaticClass, "一个用皮肤画出的窗口。"_gbk, 0, 20, 20, 300, 20);

    // The same icon bytes that were decoded for the title are passed again as every tab's icon.
    smartSkin.AddTab(window, "按钮"_gbk, icon, buttons);
    smartSkin.AddTab(window, "分组"_gbk, icon, grouped);
    smartSkin.AddTab(window, "关于"_gbk, icon, about);
    // Tabs are picked by caption, so this selects the first page that was added.
    smartSkin.SelectTab(window, "按钮"_gbk);
    smartSkin.SetStatusText(window, "就绪"_gbk);
    return window;
}

} // namespace demo

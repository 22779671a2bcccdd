/*
 * Builds the full list of generated files by drawing pictures with the picture classes and handing
 * each result to one Collector. The Collector PNG-encodes surfaces, or keeps GIF and ICO bytes
 * that were already encoded, and appends each as an Asset. AssetList::all runs four groups in a
 * fixed order (common window pictures, dock bar, category panels, strips and dialogs) and then
 * moves the accumulated list out. Most button pictures come in pairs through Collector::pair,
 * which calls one drawing function once per look and names both results from a shared stem. The
 * only shared state is the Collector passed by reference to each group.
 */
#include "tools/assetgen/AssetList.h"

#include "platform/gfx/ImageEncoder.h"
#include "tools/assetgen/BarPictures.h"
#include "tools/assetgen/GifWriter.h"
#include "tools/assetgen/IcoWriter.h"
#include "tools/assetgen/PanelPictures.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/StripPictures.h"

namespace assetgen {

namespace {

// Keeps assets in call order, so the list take() returns follows the order in which the add
// functions ran.
class Collector {
public:
    // Encodes the surface to PNG straight away and stores the bytes under the given name.
    void png(std::string name, const Surface& picture)
    {
        m_assets.push_back({ std::move(name), platform::gfx::ImageEncoder::png(picture) });
    }
    // A button's resting and pointed-at pictures as <stem>_normal.png and <stem>_over.png.
    template <typename Draw> void pair(const std::string& stem, Draw draw)
    {
        // draw runs twice and finishes before pair returns, so lambdas that capture loop variables
        // by reference (as in addBar and addPanels) still see the current entry.
        png(stem + "_normal.png", draw(ButtonLook::Normal));
        png(stem + "_over.png", draw(ButtonLook::Over));
    }
    void file(std::string name, base::ByteSet bytes) { m_assets.push_back({ std::move(name), std::move(bytes) }); }
    // Moves the list out and leaves the member empty in a moved-from state; all() calls it once,
    // last.
    std::vector<Asset> take() { return std::move(m_assets); }

private:
    std::vector<Asset> m_assets;
};

// Draws the program icon once per requested size, in the given order, and IcoWriter packs each as
// one entry; {16, 32, 48} gives three surfaces.
std::vector<Surface> iconSizes(std::initializer_list<int> sizes)
{
    std::vector<Surface> icons;
    for (int size : sizes)
        icons.push_back(Pictures::icon(size));
    return icons;
}

// The window layer's own pictures, from before the box.
void addCommon(Collector& out)
{
    out.png("dock_back.png", Pictures::dockBack());
    // Each look gives one dock button picture; close buttons skip Disabled, so there are four dock
    // button files and three close files.
    for (ButtonLook look : { ButtonLook::Normal, ButtonLook::Over, ButtonLook::Down, ButtonLook::Disabled }) {
        // Indexed by the enumerator's integer value, so this needs Normal, Over, Down and Disabled
        // to be 0 to 3 in that order.
        static constexpr const char* kSuffix[] = { "normal", "over", "down", "disabled" };
        const std::string suffix = kSuffix[static_cast<int>(look)];
        out.png("dock_button_" + suffix + ".png", Pictures::dockButton(look));
        if (look != ButtonLook::Disabled)
            out.png("close_" + suffix + ".png", Pictures::closeButton(look));
    }
    out.png("form_back.png", Pictures::formBack());
    out.png("edit_back.png", Pictures::editBack());
    out.png("default_avatar.png", Pictures::defaultAvatar());
    // 100 ms per frame, which GifWriter rounds to 10 hundredths of a second.
    out.file("loading.gif", GifWriter::encode(Pictures::loadingFrames(), 100));
    // The two icon files use the same drawing at different size sets: 16, 32 and 48 here, and 16,
    // 24 and 32 for tray.ico.
    out.file("nimdesk.ico", IcoWriter::encode(iconSizes({ 16, 32, 48 })));
    out.file("tray.ico", IcoWriter::encode(iconSizes({ 16, 24, 32 })));
}

void addBar(Collector& out)
{
    out.png("mainbar_back.png", BarPictures::back());
    // Each big button has a file stem, a glyph drawn large and a caption drawn under it; the stems
    // are not numbered in table order, so this table alone decides which file holds which picture.
    const struct {
        const char* button;
        Glyph glyph;
        const char* caption;
    } big[] = { { "button1", Glyph::Note, "音乐" }, { "button3", Glyph::Screen, "视频" },
        { "button2", Glyph::Bag, "网购" }, { "button4", Glyph::Chat, "生活" }, { "button14", Glyph::Gamepad, "游戏" },
        { "button12", Glyph::Gear, "设置" } };
    // Each entry yields mainbar_<button>_normal.png and mainbar_<button>_over.png, for example
    // mainbar_button1_normal.png.
    for (const auto& b : big)
        out.pair(std::string("mainbar_") + b.button,
            [&](ButtonLook look) { return BarPictures::bigButton(b.glyph, b.caption, look); });
    out.pair("mainbar_button5", [](ButtonLook look) { return BarPictures::userButton(look); });
    // Small buttons use the same pair naming but have no caption and are always drawn unlit here;
    // their lit variants follow as single pictures.
    const struct {
        const char* button;
        Glyph glyph;
    } small[] = { { "button6", Glyph::PinLoose }, { "button11", Glyph::Power }, { "button13", Glyph::Minus },
        { "button9", Glyph::Previous }, { "button8", Glyph::Play }, { "button10", Glyph::Next } };
    for (const auto& b : small)
        out.pair(std::string("mainbar_") + b.button,
            [&](ButtonLook look) { return BarPictures::smallButton(b.glyph, look, false); });
    // Pinned: one picture for both states. Playing: the stop glyph, lit, with its own hover.
    out.png("mainbar_button6_on.png", BarPictures::smallButton(Glyph::Pin, ButtonLook::Over, true));
    out.png("mainbar_button8_on.png", BarPictures::smallButton(Glyph::Stop, ButtonLook::Normal, true));
    out.png("mainbar_button8_on_over.png", BarPictures::smallButton(Glyph::Stop, ButtonLook::Over, true));
    // The disc has one picture, stored under the _normal name with no _over partner.
    out.png("mainbar_button7_normal.png", BarPictures::disc());
}

void addPanels(Collector& out)
{
    // Panels follow the order of PanelPictures::panels; each yields one back plus two pictures per
    // shortcut.
    for (const PanelLook& panel : PanelPictures::panels()) {
        const std::string prefix(panel.filePrefix);
        out.png(prefix + "_back.png", PanelPictures::back(panel));
        // Files are numbered from 1 while tile indices start at 0, so a panel with 12 shortcuts
        // yields <prefix>_shortcut1 to _shortcut12, each with _normal and _over.
        for (std::size_t i = 0; i < panel.shortcuts.size(); ++i)
            out.pair(prefix + "_shortcut" + std::to_string(i + 1),
                [&](ButtonLook look) { return PanelPictures::tile(panel, static_cast<int>(i), look); });
    }
}

void addStrips(Collector& out)
{
    out.png("settingsstrip_back.png", StripPictures::stripBack());
    // width is the fixed picture width passed to switchButton, chosen separately for each caption.
    const struct {
        const char* button;
        const char* caption;
        int width;
    } switches[] = { { "button1", "开机自启动", 111 }, { "button2", "微博消息提醒", 130 } };
    for (const auto& b : switches) {
        const std::string stem = std::string("settingsstrip_") + b.button;
        // Each switch yields four files: _on, _on_over, _off and _off_over.
        for (SwitchState state : { SwitchState::On, SwitchState::Off }) {
            const std::string word = state == SwitchState::On ? "_on" : "_off";
            out.png(stem + word + ".png", StripPictures::switchButton(b.caption, b.width, state, ButtonLook::Normal));
            out.png(stem + word + "_over.png", StripPictures::switchButton(b.caption, b.width, state, ButtonLook::Over));
        }
    }
    out.pair("settingsstrip_button3", [](ButtonLook look) { return StripPictures::plainButton("官方微博", 70, look); });
    // The account strip reuses the settings strip back unchanged, written as a separate file.
    out.png("accountstrip_back.png", StripPictures::stripBack());
    out.png("accountstrip_button1_normal.png", StripPictures::signOutButton());
    out.png("accountcard_back.png", StripPictures::accountCard());
    // The two exit backs differ only in their glass edge: AttachedLeft for exitpanel and Floating
    // for trayexitpanel.
    out.png("exitpanel_back.png", StripPictures::exitBack(GlassEdge::AttachedLeft));
    out.png("trayexitpanel_back.png", StripPictures::exitBack(GlassEdge::Floating));
    out.pair("exitpanel_button1", [](ButtonLook look) { return StripPictures::confirmButton(look); });
    out.pair("exitpanel_button2", [](ButtonLook look) { return StripPictures::cancelButton(look); });
    out.png("noticebubble_back.png", StripPictures::noticeBubble());
    out.png("screenshotdialog_back.png", StripPictures::screenshotDialog());
    out.png("avatarwindow_frame.png", StripPictures::avatarFrame());
    // 80 ms per frame, which is 8 hundredths in the GIF.
    out.file("playerwindow_loading.gif", GifWriter::encode(Pictures::pageLoadingFrames(), 80));
}

} // namespace

// Reordering these calls reorders the returned list but changes no file's content.
std::vector<Asset> AssetList::all()
{
    Collector out;
    addCommon(out);
    addBar(out);
    addPanels(out);
    addStrips(out);
    return out.take();
}

} // namespace assetgen

/*
 * Implements the skin's public calls on top of module-wide state from skinState() and on
 * per-window properties, so every SmartSkin object acts on the same windows. A banner picture is
 * decoded into that state, its alpha-weighted average colour becomes the background brush, and
 * RepaintAll rebuilds the cache of each registered window. Skin replaces the window procedure
 * once, stores the banner and status heights, and builds a WindowRecord only the first time a
 * window is seen. That record holds the caption buttons and the status element in a fixed order.
 * The status and tab calls forward to the functions in SkinTabs.h.
 */
#include "skin/SmartSkin.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/SystemColours.h"
#include "platform/ui/Windows.h"
#include "skin/PropertyNames.h"
#include "skin/SkinButtons.h"
#include "skin/SkinPaint.h"
#include "skin/SkinProc.h"
#include "skin/SkinResources.h"
#include "skin/SkinTabs.h"

#include <algorithm>

namespace skin {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

// Skin takes the larger of this and the requested banner height, so asking for 10 gives 26.
constexpr int kMinBannerHeight = 26;
constexpr int kCaptionHeight = 19;
// The close button is 40 wide and every other caption button is 27; all of them are 19 high.
constexpr int kCloseWidth = 40;
constexpr int kButtonWidth = 27;

// Replaces the stored picture and its size only when decoding worked, so a failed load keeps the
// previous banner and the callers return false without repainting.
bool loadBanner(gfx::Image image)
{
    if (image.isNull())
        return false;
    const int width = image.width(), height = image.height();
    skinState().skinImage = BannerPicture { std::move(image), width, height };
    return true;
}

void addCaptionButton(WindowRecord& record, int id)
{
    // Every caption button is added at 0,1 with the caption height; only its id and width differ.
    SmartSkin::AddElement(record, kCaptionButton, id, 0, 1, id == kCloseButton ? kCloseWidth : kButtonWidth,
        kCaptionHeight, {}, 0);
}

// Builds the record's elements in a fixed order, which sets their 1-based indices: close, then
// maximize and restore, minimize, main menu, help, and last the status text. The style that is
// added always has WS_SYSMENU and WS_MINIMIZEBOX; WS_MAXIMIZEBOX is added only when a maximize box
// is asked for.
void registerWindow(Window window, const SkinOptions& options, bool minimizeBox, bool maximizeBox)
{
    std::uint32_t set = ui::WS_SYSMENU | ui::WS_MINIMIZEBOX;
    WindowRecord record;
    record.window = window;
    addCaptionButton(record, kCloseButton);
    if (maximizeBox) {
        set |= ui::WS_MAXIMIZEBOX;
        ui::setProperty(window, kMaximizeBoxProperty, 1);
        addCaptionButton(record, kMaximizeButton);
        addCaptionButton(record, kRestoreButton);
    }
    if (minimizeBox)
        addCaptionButton(record, kMinimizeButton);
    if (options.menuButton)
        addCaptionButton(record, kMainMenuButton);
    if (options.helpButton)
        addCaptionButton(record, kHelpButton);
    // Skin stores the status height before it calls this function, so a statusHeight of 0 gives no
    // status element and statusIndex keeps its default.
    if (ui::getProperty(window, kStatusHeightProperty) > 0)
        record.statusIndex = SmartSkin::AddElement(record, kTextElement, 0, 0, 1, kButtonWidth, kCaptionHeight, {}, 0);
    // The skin sizes the window through its own hit-testing: no system frame either way.
    ModifyStyle(window, ui::WS_CAPTION | ui::WS_THICKFRAME, set, ui::SWP_FRAMECHANGED);
    ui::setProperty(window, kSizeBoxProperty, options.sizable ? 1 : 0);
    ui::setProperty(window, kMinWidthProperty, options.minWidth);
    ui::setProperty(window, kMinHeightProperty, options.minHeight);
    SkinModuleState& state = skinState();
    state.windowRecords.push_back(std::move(record));
    // Set after push_back, so the size equals the new record's 1-based position; the first window
    // registered gets 1.
    ui::setProperty(window, kDuiIndexProperty, static_cast<std::int32_t>(state.windowRecords.size()));
    // Brings the maximize and restore buttons into line with whether the window is maximized now.
    UpdateMaxButtons(window, ui::isZoomed(window));
}

} // namespace

bool SmartSkin::LoadSkinImageBytes(const base::ByteSet& bytes)
{
    // Empty bytes are refused before any decoding is tried.
    if (bytes.empty() || !loadBanner(gfx::Image::decode(bytes)))
        return false;
    ApplySkinImage();
    return true;
}

bool SmartSkin::LoadSkinImageFile(const std::string& path)
{
    if (!loadBanner(gfx::Image::load(path)))
        return false;
    ApplySkinImage();
    return true;
}

// Does nothing while no picture is loaded; the brush is the average colour made fully opaque
// (alpha 255).
void SmartSkin::ApplySkinImage()
{
    SkinModuleState& state = skinState();
    if (!state.skinImage)
        return;
    state.skinColour = AverageColour(state.skinImage->image);
    state.skinBrush = ToArgb(state.skinColour, 255);
    RepaintAll();
}

// Sums each channel weighted by alpha, then divides by the pixel count, truncating. For example,
// one pixel 0x80FF0000 (alpha 128, red 255) gives 255*128/255 = 128; with one fully transparent
// pixel beside it the red mean is 128/2 = 64, so the result is 0x00000040. An empty frame returns
// 0 instead of dividing by zero.
ui::ColorRef SmartSkin::AverageColour(const gfx::Image& image)
{
    const gfx::Surface& pixels = image.frame();
    const long long count = static_cast<long long>(pixels.width()) * pixels.height();
    if (count == 0)
        return 0;
    // Seen over black, as a picture drawn into a fresh bitmap is.
    unsigned long long red = 0, green = 0, blue = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const gfx::Argb p = pixels.pixel(x, y);
            const unsigned alpha = p >> 24;
            red += ((p >> 16) & 0xFF) * alpha / 255;
            green += ((p >> 8) & 0xFF) * alpha / 255;
            blue += (p & 0xFF) * alpha / 255;
        }
    const auto mean = [count](unsigned long long sum) { return static_cast<ui::ColorRef>(sum / static_cast<unsigned long long>(count)); };
    // Packs the channels as 0x00BBGGRR, with red in the low byte.
    return mean(red) | mean(green) << 8 | mean(blue) << 16;
}

void SmartSkin::SetSkinColour(ui::ColorRef colour)
{
    SkinModuleState& state = skinState();
    // With the picture dropped, ApplySkinImage returns early until a new picture is loaded.
    state.skinImage.reset();
    state.skinBrush = ToArgb(colour, 255);
    RepaintAll();
}

bool SmartSkin::Skin(Window window, const SkinOptions& options)
{
    if (!ui::isWindow(window))
        return false;
    // The procedure is replaced only when the property is missing, so a repeat call leaves the
    // stored previous procedure unchanged and does not chain SkinProc onto itself.
    if (!ui::hasProperty(window, kSkinWndProcProperty))
        ui::setProperty(window, kSkinWndProcProperty, ui::procedureToValue(ui::setWindowProcedure(window, &SkinProc)));
    const std::uint32_t style = ui::getWindowStyle(window);
    // The banner height defaults to 80 and is raised to 26 at least; the status height defaults to
    // 26 and has no lower bound.
    const int banner = std::max(options.bannerHeight.value_or(80), kMinBannerHeight);
    const int status = options.statusHeight.value_or(26);
    const bool minimizeBox = options.minimizeBox.value_or((style & ui::WS_MINIMIZEBOX) != 0);
    const bool maximizeBox = options.maximizeBox.value_or((style & ui::WS_MAXIMIZEBOX) != 0);
    // Must be read before the next two lines overwrite the stored heights; PaintCache then gets
    // whether either height differs from the old one.
    const bool heightChanged = ui::getProperty(window, kBannerHeightProperty) != banner
        || ui::getProperty(window, kStatusHeightProperty) != status;
    ui::setProperty(window, kBannerHeightProperty, banner);
    ui::setProperty(window, kStatusHeightProperty, status);
    // A window that is already registered keeps its record, so on a repeat call only the heights
    // are applied; the other options are not.
    if (!FindRecord(window))
        registerWindow(window, options, minimizeBox, maximizeBox);
    if (skinState().skinChildrenEnabled)
        SkinChildren(window);
    PaintCache(window, heightChanged);
    ui::invalidateRect(window, nullptr, true);
    return true;
}

void SmartSkin::SkinAllChildren()
{
    skinState().skinChildrenEnabled = true;
    // Loops over a copy of the records, so any change SkinChildren makes to windowRecords cannot
    // disturb the loop.
    for (const WindowRecord& record : std::vector<WindowRecord>(skinState().windowRecords)) {
        SkinChildren(record.window);
        if (ui::isWindowVisible(record.window))
            ui::invalidateRect(record.window, nullptr, true);
    }
}

void SmartSkin::RepaintAll()
{
    std::vector<Window> windows;
    // Collects the handles before painting, so the loop over windows does not hold on to the
    // records vector.
    for (const WindowRecord& record : skinState().windowRecords)
        windows.push_back(record.window);
    for (Window window : windows) {
        PaintCache(window, true);
        ui::invalidateRect(window, nullptr, true);
    }
}

// The tab and status calls forward unchanged to the functions in SkinTabs.h.
bool SmartSkin::SetStatusText(Window window, const base::Text& text) { return skin::SetStatusText(window, text); }

bool SmartSkin::AddTab(Window window, const base::Text& text, const base::ByteSet& icon, Window page, Routine onClick)
{
    return skin::AddTab(window, text, icon, page, onClick);
}

bool SmartSkin::SelectTab(Window window, const base::Text& text) { return skin::SelectTab(window, text); }

bool SmartSkin::RemoveTab(Window window, const base::Text& text) { return skin::RemoveTab(window, text); }

// Each element's index is its position plus one, and elementCount mirrors the vector's size; the
// return value is therefore the new element's index. The first element added gets 1.
int SmartSkin::AddElement(WindowRecord& record, int kind, int id, int x, int y, int width, int height,
    const base::Text& text, gfx::ImageHandle icon)
{
    Element element;
    element.kind = kind;
    element.id = id;
    element.width = width;
    element.height = height;
    element.moveTo(x, y);
    element.text = text;
    element.icon = icon;
    element.index = static_cast<int>(record.elements.size()) + 1;
    record.elements.push_back(std::move(element));
    record.elementCount = static_cast<int>(record.elements.size());
    return record.elementCount;
}

void SmartSkin::SetHelpClick(Window window, Routine routine)
{
    // Stored as a window property, so the routine can be set before or after Skin.
    ui::setProperty(window, kHelpClickProperty, routineToValue(routine));
}

void SmartSkin::SetMainMenuClick(Window window, Routine routine)
{
    ui::setProperty(window, kMainMenuClickProperty, routineToValue(routine));
}

// Returns false for a window that has no record; otherwise it stores the minimum size, adds
// WS_THICKFRAME and rebuilds the cache.
bool SmartSkin::SetSizable(Window window, int minWidth, int minHeight)
{
    if (!FindRecord(window))
        return false;
    ui::setProperty(window, kSizeBoxProperty, 1);
    ui::setProperty(window, kMinWidthProperty, minWidth);
    ui::setProperty(window, kMinHeightProperty, minHeight);
    ModifyStyle(window, 0, ui::WS_THICKFRAME);
    PaintCache(window, true);
    return true;
}

void SmartSkin::SetFaceColour(ui::ColorRef colour)
{
    SkinResources* resources = SkinResources::Get();
    if (!resources)
        return;
    // kNoColour stands for the system's button-face colour; a colour equal to the current one
    // skips the repaint.
    if (colour == ui::kNoColour)
        colour = ui::getSysColor(ui::COLOR_BTNFACE);
    if (colour == resources->faceColour)
        return;
    resources->faceColour = colour;
    RepaintAll();
}

// Without loaded resources, this reports the system's button-face colour.
ui::ColorRef SmartSkin::GetFaceColour() const
{
    const SkinResources* resources = SkinResources::Get();
    return resources ? resources->faceColour : ui::getSysColor(ui::COLOR_BTNFACE);
}

} // namespace skin

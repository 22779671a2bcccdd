/*
 * Manages the tab tiles and status text of skinned windows. AddTab appends a tile element to the
 * window's record, raises the banner to 80 pixels if it is lower, and adopts the tile's page as a
 * hidden child. SelectTab and TabClick mark a tile selected, show its page and hide the others.
 * RemoveTab erases a tile, renumbers the elements and repaints the tile strip. The shown page is
 * kept in the window's child-page property, which LayoutPage uses to fit that page between the
 * banner and the status band.
 */
#include "skin/SkinTabs.h"

#include "platform/gfx/IconEntries.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/ControlModule.h"
#include "skin/PropertyNames.h"
#include "skin/SkinButtons.h"
#include "skin/SkinPaint.h"
#include "skin/SkinResources.h"

#include <algorithm>

namespace skin {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

// Tiles sit in a strip 27 pixels down and are 60 by 52 pixels each, placed 62 apart so that
// neighbours have a 2-pixel gap; the first tile starts at x = 5.
constexpr int kStripY = 27;
constexpr int kTileWidth = 60;
constexpr int kTileHeight = 52;
constexpr int kTileStep = 62;
constexpr int kFirstTileX = 5;
constexpr int kTabBannerHeight = 80;
constexpr int kTileIconSize = 32;

// A 4-byte icon is the application's icon handle; anything else is an .ico file's contents.
gfx::ImageHandle tileIcon(const base::ByteSet& icon)
{
    // Four bytes are read little-endian as a handle, which is used only when the image table holds
    // an image for it. Otherwise, and when .ico bytes have no 32-pixel entry that decodes, the
    // tile gets the default tab icon, or 0 without resources.
    if (icon.size() == 4) {
        const auto handle = static_cast<gfx::ImageHandle>(static_cast<std::uint32_t>(icon[0]) | icon[1] << 8
            | icon[2] << 16 | static_cast<std::uint32_t>(icon[3]) << 24);
        if (!gfx::ImageTable::find(handle).isNull())
            return handle;
    } else if (gfx::Image decoded = gfx::IconEntries::decodeSize(icon, kTileIconSize); !decoded.isNull()) {
        const gfx::ImageHandle made = gfx::ImageTable::add(std::move(decoded));
        // Decoded icons are recorded so that ReleaseMadeIcon can free them when the tile or the
        // window goes.
        skinState().madeIcons.push_back(made);
        return made;
    }
    const SkinResources* resources = SkinResources::Get();
    return resources ? resources->defaultTabIcon : 0;
}

// A page belongs inside the client panel as a child without a caption.
void adoptPage(Window window, Window page)
{
    if (ui::getParent(page) == window)
        return;
    // The layer sets WS_CHILD and clears WS_POPUP as it moves the page; the caption goes here.
    ModifyStyle(page, ui::WS_CAPTION, 0);
    ui::setParent(page, window);
}

void setSelected(Window window, Element& element, bool selected)
{
    if (element.selected == selected)
        return;
    element.selected = selected;
    RedrawElement(window, element.index);
}

void showTabPage(Window window, int index)
{
    WindowRecord* record = FindRecord(window);
    Element* tile = record ? record->element(index) : nullptr;
    if (!tile)
        return;
    const Window page = tile->page;
    // Every other tile's page is hidden unless it is the same window as this tile's page.
    for (const Element& other : record->elements)
        if (other.kind == kTabTile && other.index != index && ui::isWindow(other.page) && other.page != page)
            ui::showWindow(other.page, ui::SW_HIDE);
    // The page is recorded even when it is not a window; LayoutPage then does nothing.
    ui::setProperty(window, kChildPageProperty, static_cast<std::int32_t>(page.value));
    if (!ui::isWindow(page))
        return;
    adoptPage(window, page);
    LayoutPage(window);
    ui::showWindow(page, ui::SW_SHOW);
}

void relayoutTabs(Window window)
{
    WindowRecord* record = FindRecord(window);
    WindowCopies* copies = FindCopies(window);
    if (!record || !copies)
        return;
    // Only the strip under the tiles is rebuilt. It is restored from the back copy, which has no
    // elements, and the visible tiles are redrawn from x = 5, so three tiles land at 5, 67 and
    // 129. nextTabX ends up past the last tile, where AddTab places the next one.
    const ui::Rect strip = ui::Rect::fromSize(0, kStripY, ui::getProperty(window, kCacheWidthProperty), kTileHeight);
    {
        gfx::Painter painter(copies->cache);
        painter.copySurface(copies->back, strip.toGfx(), { strip.left, strip.top });
        record->nextTabX = kFirstTileX;
        for (Element& element : record->elements) {
            if (element.kind != kTabTile || !element.visible)
                continue;
            element.moveTo(record->nextTabX, element.y);
            record->nextTabX += kTileStep;
            DrawElement(element, painter);
        }
    }
    CopyCacheToWindow(window, strip);
}

} // namespace

bool SetStatusText(Window window, const base::Text& text)
{
    WindowRecord* record = FindRecord(window);
    // statusIndex 0 means the window has no status element, so element() returns null and false is
    // returned.
    Element* status = record ? record->element(record->statusIndex) : nullptr;
    if (!status)
        return false;
    status->text = text;
    RedrawElement(window, status->index);
    return true;
}

bool AddTab(Window window, const base::Text& text, const base::ByteSet& icon, Window page, Routine onClick)
{
    WindowRecord* record = FindRecord(window);
    if (!record)
        return false;
    // Tiles need a banner of at least 80 pixels. A lower banner is raised and the cache is rebuilt
    // with force, since the window size itself has not changed.
    if (ui::getProperty(window, kBannerHeightProperty) < kTabBannerHeight) {
        ui::setProperty(window, kBannerHeightProperty, kTabBannerHeight);
        PaintCache(window, true);
        if (ui::getProperty(window, kMinimizeFlagProperty) == 0)
            ui::invalidateRect(window, nullptr, false);
        LayoutPage(window);
    }
    Element tile;
    tile.kind = kTabTile;
    tile.width = kTileWidth;
    tile.height = kTileHeight;
    tile.moveTo(record->nextTabX, kStripY);
    tile.text = text;
    tile.icon = tileIcon(icon);
    tile.page = page;
    tile.onClick = onClick;
    // The new tile's index is its 1-based position after push_back, which matches the new
    // elementCount.
    tile.index = static_cast<int>(record->elements.size()) + 1;
    record->nextTabX += kTileStep;
    record->tabCount += 1;
    // Only the first tile added starts selected, and its page is not shown here.
    tile.selected = record->tabCount == 1;
    record->elements.push_back(std::move(tile));
    record->elementCount = static_cast<int>(record->elements.size());
    const int index = record->elementCount;
    RedrawElement(window, index);
    if (ui::isWindow(page)) {
        adoptPage(window, page);
        // The page is adopted but kept hidden until its tile is selected.
        ui::showWindow(page, ui::SW_HIDE);
        SkinChildren(page);
    }
    return true;
}

bool SelectTab(Window window, const base::Text& text)
{
    WindowRecord* record = FindRecord(window);
    if (!record)
        return false;
    bool found = false;
    // Every tile with this text is selected and has its page shown; if several share the text, the
    // last one's page ends up in the child-page property.
    for (std::size_t i = 0; i < record->elements.size(); ++i) {
        Element& tile = record->elements[i];
        if (tile.kind != kTabTile || tile.text != text)
            continue;
        setSelected(window, tile, true);
        showTabPage(window, tile.index);
        found = true;
        // The page may have changed the record; look the list up again.
        record = FindRecord(window);
        if (!record)
            return found;
    }
    // Other tiles are unselected only when a match was found, so an unknown text changes nothing.
    if (found)
        for (Element& tile : record->elements)
            if (tile.kind == kTabTile && tile.text != text)
                setSelected(window, tile, false);
    return found;
}

bool RemoveTab(Window window, const base::Text& text)
{
    WindowRecord* record = FindRecord(window);
    if (!record)
        return false;
    const auto found = std::find_if(record->elements.begin(), record->elements.end(),
        [&](const Element& element) { return element.kind == kTabTile && element.text == text; });
    if (found == record->elements.end())
        return false;
    const int removed = found->index;
    ReleaseMadeIcon(found->icon);
    record->elements.erase(found);
    record->elementCount = static_cast<int>(record->elements.size());
    // Indexes are positions: the elements after the removed one move up, and so do the hot,
    // pressed and status references to them, or a later click would reach the wrong element.
    int position = 1;
    for (Element& element : record->elements)
        element.index = position++;
    // For example, removing index 3 turns a hot index of 5 into 4 and a pressed index of 3 into
    // -1, and leaves a status index of 2 or 0 unchanged.
    auto follow = [removed](int& reference, int none) {
        if (reference == removed)
            reference = none;
        else if (reference > removed)
            --reference;
    };
    follow(record->hotIndex, -1);
    follow(record->pressedIndex, -1);
    follow(record->statusIndex, 0);
    // The remaining visible tiles close up from x = 5.
    relayoutTabs(window);
    return true;
}

void TabClick(Window window, int index)
{
    WindowRecord* record = FindRecord(window);
    Element* tile = record ? record->element(index) : nullptr;
    if (!tile)
        return;
    // The tile's routine runs first. It may change the window's record, so the tile is looked up
    // again by index afterwards, and if the tile is gone the click ends there.
    if (Routine routine = tile->onClick) {
        ui::releaseCapture();
        routine(0, 0, 0);
        record = FindRecord(window);
        tile = record ? record->element(index) : nullptr;
        if (!tile)
            return;
    }
    // A tile without a page only runs its routine and is never selected.
    if (!tile->page)
        return;
    setSelected(window, *tile, true);
    showTabPage(window, index);
    if ((record = FindRecord(window)))
        for (Element& other : record->elements)
            if (other.kind == kTabTile && other.index != index)
                setSelected(window, other, false);
}

void LayoutPage(Window window)
{
    const Window page = Window::fromValue(ui::getProperty(window, kChildPageProperty));
    if (!ui::isWindow(page))
        return;
    const ui::Rect bounds = ui::getWindowRect(window);
    const int banner = ui::getProperty(window, kBannerHeightProperty);
    const int status = ui::getProperty(window, kStatusHeightProperty);
    // The page fills the panel inside a 3-pixel border and starts one pixel below the banner: a
    // 600 by 400 window with banner 80 and status 24 places it at (3, 81), 594 by 292.
    ui::moveWindow(page, 3, banner + 1, bounds.width() - 6, bounds.height() - (banner + 1) - status - 3, true);
}

} // namespace skin

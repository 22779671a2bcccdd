/*
 * Builds and shows the skinned frame of a window from two off-screen copies kept in the module
 * state: the back copy holds banner, gloss, status band, panel and border, and the cache adds
 * icon, title and every visible element. PaintCache rebuilds both when the size changes or a
 * repaint is forced; RedrawElement restores one element's area from the back copy and draws it
 * again, so states change without a full rebuild. All drawing reaches the screen through
 * CopyCacheToWindow or CopyCacheToCanvas, which copy from the cache only.
 */
#include "skin/SkinPaint.h"

#include "base/Encoding.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/ControlModule.h"
#include "skin/PropertyNames.h"
#include "skin/SkinResources.h"

#include <algorithm>

namespace skin {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

constexpr int kGlossHeight = 90;
constexpr int kBorder = 5;
constexpr int kBannerFade = 10;
constexpr int kPictureFade = 150;
constexpr int kCaptionStep = 27;
constexpr int kTitleY = 9;

// Frame sprite pieces.
const gfx::RectF kGloss { 0, 0, 150, 90 };
const gfx::RectF kStatusBar { 180, 0, 20, 26 };
const gfx::RectF kSizeGrip { 180, 26, 12, 12 };
constexpr int kBorderBlockY = 90;
constexpr int kBorderBlockRight = 55;
constexpr int kBorderBlockBottom = 137;
const gfx::RectF kTileHover { 60, 90, 60, 52 };
const gfx::RectF kTileSelected { 120, 90, 60, 52 };

int captionSpriteX(int id)
{
    // close, restore, maximise, minimise, main menu, spare, help
    constexpr int kX[] = { 162, 135, 108, 81, 54, 27, 0 };
    // Ids from kCloseButton to kHelpButton index the table from its first entry; any other id uses
    // x = 27.
    return id >= kCloseButton && id <= kHelpButton ? kX[id - 1] : 27;
}

gfx::RectF piece(int x, int y, int w, int h) { return gfx::RectF(x, y, w, h); }

void drawSprite(gfx::Painter& painter, const gfx::RectF& source, const gfx::RectF& dest)
{
    const SkinResources* resources = SkinResources::Get();
    if (resources && !dest.isEmpty())
        painter.drawImage(resources->frameSprite(), source, dest);
}

void drawBanner(gfx::Painter& painter, int width, int bannerHeight)
{
    const SkinModuleState& state = skinState();
    if (!state.skinImage)
        return;
    const BannerPicture& banner = *state.skinImage;
    // A narrow picture stands at the right edge; a wide one shows its right part.
    const int sourceX = banner.width < width ? 0 : banner.width - width;
    const int destX = banner.width < width ? width - banner.width : 0;
    const int shownWidth = banner.width - sourceX;
    const int shownHeight = std::min(bannerHeight + kBannerFade, banner.height);
    painter.drawImage(banner.image, piece(sourceX, 0, shownWidth, shownHeight), piece(destX, 0, shownWidth, shownHeight));
    const gfx::Argb solid = ToArgb(state.skinColour, 255), clear = ToArgb(state.skinColour, 0);
    // The left edge of a picture that does not reach the window's left side fades from the skin
    // colour into it over 150 pixels.
    if (destX > 0)
        painter.fillGradient(piece(destX, 0, kPictureFade, bannerHeight + kBannerFade), solid, clear,
            gfx::GradientDirection::Horizontal);
    // The picture's bottom fades into the skin colour over the ten pixels below the banner height.
    painter.fillGradient(piece(0, bannerHeight, width, kBannerFade), clear, solid, gfx::GradientDirection::Vertical);
}

void drawStatusBand(gfx::Painter& painter, Window window, int width, int height, int statusHeight)
{
    drawSprite(painter, kStatusBar, piece(2, height - statusHeight - 3, width - 4, statusHeight));
    const bool sizable = ui::getProperty(window, kSizeBoxProperty) == 1;
    if (WindowRecord* record = FindRecord(window))
        if (Element* status = record->element(record->statusIndex)) {
            // The status element is laid out here on each rebuild, ten pixels narrower when
            // sizable to leave room for the grip.
            status->width = sizable ? width - 20 : width - 10;
            status->height = statusHeight;
            status->moveTo(5, height - statusHeight - 3);
        }
    // The grip is left out while maximised, since the window cannot be sized then.
    if (sizable && ui::getProperty(window, kMaximizeProperty) == 0)
        drawSprite(painter, kSizeGrip, piece(width - 14, height - 14, 12, 12));
}

void drawBorder(gfx::Painter& painter, int width, int height)
{
    const int top = kBorderBlockY, bottom = kBorderBlockBottom, right = kBorderBlockRight;
    // Four five-pixel corners are copied as they are; the four edges stretch one five-pixel piece
    // each to the window's length.
    drawSprite(painter, piece(0, top, kBorder, kBorder), piece(0, 0, kBorder, kBorder));
    drawSprite(painter, piece(right, top, kBorder, kBorder), piece(width - kBorder, 0, kBorder, kBorder));
    drawSprite(painter, piece(0, bottom, kBorder, kBorder), piece(0, height - kBorder, kBorder, kBorder));
    drawSprite(painter, piece(right, bottom, kBorder, kBorder), piece(width - kBorder, height - kBorder, kBorder, kBorder));
    drawSprite(painter, piece(kBorder, top, kBorder, kBorder), piece(kBorder, 0, width - 2 * kBorder, kBorder));
    drawSprite(painter, piece(kBorder, bottom, kBorder, kBorder), piece(kBorder, height - kBorder, width - 2 * kBorder, kBorder));
    drawSprite(painter, piece(0, top + kBorder, kBorder, kBorder), piece(0, kBorder, kBorder, height - 2 * kBorder));
    drawSprite(painter, piece(right, top + kBorder, kBorder, kBorder),
        piece(width - kBorder, kBorder, kBorder, height - 2 * kBorder));
}

// Icon and title; returns nothing, draws only over the cache (the back copy stays without them).
void drawIconAndTitle(gfx::Painter& painter, Window window)
{
    const SkinResources* resources = SkinResources::Get();
    gfx::ImageHandle icon = static_cast<gfx::ImageHandle>(ui::sendMessage(window, ui::WM_GETICON, ui::ICON_SMALL, 0));
    // A window without a small icon that the table knows gets the skin's default icon; if that is
    // unknown too, no icon is drawn and the title starts at x = 8.
    if (gfx::ImageTable::find(icon).isNull() && resources)
        icon = resources->defaultIcon;
    const gfx::Image iconImage = gfx::ImageTable::find(icon);
    int titleX = 8;
    if (!iconImage.isNull()) {
        painter.drawIcon(iconImage, { 8, 6 }, 16);
        titleX = 28;
    }
    const base::Text title = ui::getWindowText(window);
    if (!title.empty() && resources)
        DrawGlowText(painter, title, resources->titleFont, titleX, kTitleY, 0, 0, GlowFormat::None);
}

void layOutCaptionButtons(WindowRecord& record, int width)
{
    // E.g. width 500 places the first caption button at 455 and the next non-maximise ones at 428,
    // 401 and so on, in the order of the elements.
    int x = width - 45;
    for (Element& element : record.elements) {
        if (element.kind != kCaptionButton)
            continue;
        element.moveTo(x, element.y);
        // Maximise and restore share one place.
        if (element.id != kMaximizeButton)
            x -= kCaptionStep;
    }
}

} // namespace

void PaintCache(Window window, bool force)
{
    const ui::Rect bounds = ui::getWindowRect(window);
    const int width = bounds.width(), height = bounds.height();
    if (!ui::isWindow(window) || width <= 0 || height <= 0)
        return;
    // An unforced call with the same size returns here, leaving cache, back copy and region as
    // they are.
    if (!force && width == ui::getProperty(window, kCacheWidthProperty)
        && height == ui::getProperty(window, kCacheHeightProperty))
        return;
    ui::setProperty(window, kCacheWidthProperty, width);
    ui::setProperty(window, kCacheHeightProperty, height);

    WindowCopies& copies = skinState().copies[window.value];
    if (!ui::hasProperty(window, kCacheDcProperty)) {
        ui::setProperty(window, kCacheDcProperty, static_cast<std::int32_t>(window.value));
        ui::setProperty(window, kBackDcProperty, static_cast<std::int32_t>(window.value));
    }
    // The properties count the rebuilds: the pixels themselves live in the module's copies.
    ui::setProperty(window, kCacheOldBitmapProperty, ui::getProperty(window, kSkinCacheBitmapProperty));
    ui::setProperty(window, kBackOldBitmapProperty, ui::getProperty(window, kSkinBackBitmapProperty));
    ui::setProperty(window, kSkinCacheBitmapProperty, ui::getProperty(window, kSkinCacheBitmapProperty) + 1);
    ui::setProperty(window, kSkinBackBitmapProperty, ui::getProperty(window, kSkinBackBitmapProperty) + 1);
    // The cache surface is reallocated only when the size differs.
    if (copies.cache.width() != width || copies.cache.height() != height)
        copies.cache = gfx::Surface(width, height);

    const SkinResources* resources = SkinResources::Get();
    const int banner = ui::getProperty(window, kBannerHeightProperty);
    const int status = ui::getProperty(window, kStatusHeightProperty);
    {
        gfx::Painter painter(copies.cache);
        painter.fillRectReplacing({ 0, 0, width, height }, skinState().skinBrush);
        drawBanner(painter, width, banner);
        drawSprite(painter, kGloss, piece(0, 0, width, kGlossHeight));
        if (status > 0)
            drawStatusBand(painter, window, width, height, status);
        if (resources) {
            // E.g. width 400, height 300, banner 60, status 26: the panel fills (3, 61, 394, 210)
            // and its outline is drawn at (2, 60, 395, 211).
            painter.fillRect(piece(3, banner + 1, width - 6, height - banner - status - 4), ToArgb(resources->faceColour, 255));
            painter.drawRect(piece(2, banner, width - 5, height - banner - status - 3), resources->panelPen);
        }
        drawBorder(painter, width, height);
    }
    // The back copy is taken before icon, title and elements are drawn, so RedrawElement can wipe
    // an element by copying this copy back.
    copies.back = copies.cache.clone();
    {
        gfx::Painter painter(copies.cache);
        drawIconAndTitle(painter, window);
        if (WindowRecord* record = FindRecord(window)) {
            layOutCaptionButtons(*record, width);
            for (const Element& element : record->elements)
                if (element.visible)
                    DrawElement(element, painter);
        }
    }
    // A 3 x 3 rounding of the corners: the frame's corner pieces are drawn for it.
    ui::setWindowRegion(window, ui::Region::roundRectangle(ui::Rect::fromSize(0, 0, width, height), 3, 3), true);
}

void DrawElement(const Element& element, gfx::Painter& painter)
{
    const SkinResources* resources = SkinResources::Get();
    if (!resources)
        return;
    const gfx::RectF place(element.rect.toGfx());
    switch (element.kind) {
    case kCaptionButton: {
        // The sprite row follows the state, with pressed before hover; the close button's piece is
        // 40 wide, all others 27.
        const int row = element.pressed ? 185 : element.hover ? 165 : 145;
        const int width = element.id == kCloseButton ? 40 : 27;
        drawSprite(painter, piece(captionSpriteX(element.id), row, width, 19), place);
        break;
    }
    case kTabTile:
        // A tile has no background of its own when neither selected, pressed nor hovered.
        if (element.pressed || element.selected)
            drawSprite(painter, kTileSelected, place);
        else if (element.hover)
            drawSprite(painter, kTileHover, place);
        if (const gfx::Image icon = gfx::ImageTable::find(element.icon); !icon.isNull())
            painter.drawIcon(icon, { element.x + (element.width - 32) / 2, element.y + 2 }, 32);
        if (!element.text.empty())
            DrawGlowText(painter, element.text, resources->elementFont, element.x, element.y + element.height - 16,
                element.width, 16, GlowFormat::Centred);
        break;
    default:
        if (!element.text.empty())
            DrawGlowText(painter, element.text, resources->elementFont, element.x, element.y, element.width,
                element.height, GlowFormat::Left);
        break;
    }
}

void DrawGlowText(gfx::Painter& painter, const base::Text& text, const gfx::Font& font, int x, int y, int width,
    int height, GlowFormat format)
{
    const SkinResources* resources = SkinResources::Get();
    if (!resources || text.empty())
        return;
    const std::string utf8 = base::gbkToUtf8Lossy(text);
    gfx::RectF box(x, y, width, height);
    // With None the box is the measured size of the text, so it is neither wrapped nor clipped by
    // a width of 0.
    if (format == GlowFormat::None) {
        // No layout box: the text starts at the point and runs as long as it is.
        const gfx::Point size = gfx::Painter::measureText(utf8, font);
        box = gfx::RectF(x, y, size.x, size.y);
    }
    const auto horizontal = format == GlowFormat::Centred ? gfx::HorizontalAlign::Centre : gfx::HorizontalAlign::Near;
    const auto vertical = format == GlowFormat::None ? gfx::VerticalAlign::Near : gfx::VerticalAlign::Centre;
    // Six copies one pixel to the left and right, at three heights, form the halo; the text itself
    // is drawn last on top of them.
    constexpr int kHalo[6][2] = { { -1, -1 }, { -1, 0 }, { -1, 1 }, { 1, -1 }, { 1, 0 }, { 1, 1 } };
    for (const auto& offset : kHalo)
        painter.drawText(utf8, gfx::RectF(box.x + offset[0], box.y + offset[1], box.width, box.height), font,
            resources->haloColour, horizontal, vertical);
    painter.drawText(utf8, box, font, resources->textColour, horizontal, vertical);
}

void RedrawElement(Window window, int index)
{
    WindowRecord* record = FindRecord(window);
    WindowCopies* copies = FindCopies(window);
    Element* element = record ? record->element(index) : nullptr;
    // Nothing is drawn for a missing record, missing copies, an unknown index or a hidden element.
    if (!element || !copies || !element->visible)
        return;
    const ui::Rect area = element->rect;
    {
        gfx::Painter painter(copies->cache);
        painter.copySurface(copies->back, area.toGfx(), { area.left, area.top });
        // The saver keeps the clip to this call, so the element cannot draw outside its own area.
        gfx::PainterStateSaver saver(painter);
        painter.clip(area.toGfx());
        DrawElement(*element, painter);
    }
    CopyCacheToWindow(window, area);
}

void UpdateMaxButtons(Window window, bool maximised)
{
    WindowRecord* record = FindRecord(window);
    // Elements 1 and 2 are the pair swapped below; records with fewer than three elements are left
    // alone.
    if (!record || ui::getProperty(window, kMaximizeBoxProperty) != 1 || record->elements.size() < 3)
        return;
    ui::setProperty(window, kMaximizeProperty, maximised ? 1 : 0);
    record->elements[1].visible = !maximised;
    record->elements[2].visible = maximised;
}

void RepaintSideStrips(Window window)
{
    const ui::Rect bounds = ui::getWindowRect(window);
    const int banner = ui::getProperty(window, kBannerHeightProperty);
    const int status = ui::getProperty(window, kStatusHeightProperty);
    // The two three-pixel strips at the left and right edges between banner and status band are
    // copied again from the cache.
    const int stripHeight = bounds.height() - banner - status;
    CopyCacheToWindow(window, ui::Rect::fromSize(0, banner, 3, stripHeight));
    CopyCacheToWindow(window, ui::Rect::fromSize(bounds.width() - 3, banner, 3, stripHeight));
}

void CopyCacheToWindow(Window window, const ui::Rect& area)
{
    ui::WindowCanvas target(window, area);
    CopyCacheToCanvas(window, target.canvas(), area);
}

void CopyCacheToCanvas(Window window, const ui::Canvas& canvas, const ui::Rect& area)
{
    const WindowCopies* copies = FindCopies(window);
    if (!copies || !canvas.surface || area.isEmpty())
        return;
    // Only the part of the area inside the cache is copied; the destination is offset by the
    // canvas origin.
    const ui::Rect inCache = area.intersected(ui::Rect::fromSize(0, 0, copies->cache.width(), copies->cache.height()));
    if (inCache.isEmpty())
        return;
    gfx::Painter painter(*canvas.surface);
    painter.clip(canvas.clip.toGfx());
    painter.copySurface(copies->cache, inCache.toGfx(), { canvas.origin.x + inCache.left, canvas.origin.y + inCache.top });
}

} // namespace skin

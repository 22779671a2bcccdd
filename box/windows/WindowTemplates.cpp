/*
 * Defines every box window's layout as compile-time tables and looks them up by name. Each
 * window's control list is a constexpr array. The category panels are built by one helper that
 * places a caption and three label rows, and the four web windows share a single control list.
 * findWindowTemplate searches the templates in order, and the picture-name functions turn a window
 * and button name into a lower-case PNG file name. All data has static storage, so the returned
 * pointers and spans stay valid for the whole run.
 */
#include "box/windows/WindowTemplate.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace box {
namespace {

using K = ControlKind;

// The bar: 62 x 627 at the left of the screen; start-up moves it to left 0, 15 below this top.
constexpr ControlTemplate kMainBar[] = {
    { K::Button, "按钮6", 21, 2, 20, 18 },
    { K::Button, "按钮11", 42, 2, 20, 18 },
    { K::Button, "按钮13", 1, -1, 20, 18 },
    { K::Button, "按钮5", 7, 28, 48, 48 },
    { K::Button, "按钮1", 4, 92, 56, 56 },
    { K::Button, "按钮3", 4, 147, 56, 56 },
    { K::Button, "按钮2", 4, 202, 56, 56 },
    { K::Button, "按钮4", 4, 257, 56, 56 },
    { K::Button, "按钮14", 4, 312, 56, 56 },
    { K::Button, "按钮7", 1, 374, 60, 60 },
    { K::Label, "编辑框2", 2, 424, 64, 24, "当前频道" },
    { K::Button, "按钮9", 2, 454, 20, 18 },
    { K::Button, "按钮8", 21, 454, 20, 18 },
    { K::Button, "按钮10", 41, 454, 20, 18 },
    { K::Button, "按钮12", 1, 568, 56, 56 },
    { K::WebView, "互联网浏览器1", 10, 600, 40, 16 },
};

// A category panel: caption and three label rows, each spaced out to sit under its row of shortcuts.
constexpr std::array<ControlTemplate, 4> panelControls(std::string_view caption, std::string_view top,
    std::string_view middle, std::string_view bottom, int bottomRowTop = 221)
{
    // Left edge shared by the three row labels.
    constexpr int kLabelLeft = 30;
    // A row label's top is its row's top plus this, e.g. 52 + 58 = 110 for the top row and 221 +
    // 58 = 279 for the bottom row.
    constexpr int kBelowButton = 58;
    // The caption is always 编辑框1 and the rows 编辑框2 to 编辑框4, whatever the panel, so code that fills
    // them by name works for any panel.
    return { { { K::Label, "编辑框1", 16, 8, 200, 20, caption },
        { K::Label, "编辑框2", kLabelLeft, 52 + kBelowButton, 338, 16, top },
        { K::Label, "编辑框3", kLabelLeft, 135 + kBelowButton, 338, 16, middle },
        { K::Label, "编辑框4", kLabelLeft, bottomRowTop + kBelowButton, 338, 16, bottom } } };
}

// The runs of spaces place each word under its shortcut; trimming or reflowing them moves the
// words off their buttons.
constexpr auto kMusicPanel = panelControls("音乐电台", "酷狗音乐    一听音乐盒   虾米音乐盒        QQ音乐",
    "ting!电台       酷我电台        酷狗电台        虾米电台", "豆瓣电台        音悦TV        酷我音乐          多米音乐 ");
constexpr auto kVideoPanel = panelControls("电影视频", "奇艺高清     迅雷看看        搜狐视频           电影网",
    "土豆视频      优酷视频         56视频          凤凰视频", "酷六视频          PPTV        ");
// An empty row text still yields a label control, so every panel has the same four controls.
constexpr auto kShoppingPanel = panelControls("网购商城", "网购商城       逛淘宝           大家在买         美容达人",
    "搭配海报      淘宝商城         Tazzi团购      大家在买", "");
// LifePanel passes 224, putting its bottom label 3 pixels lower than the others (282 instead of
// 279).
constexpr auto kLifePanel = panelControls("生活交友", "新浪微博     腾讯微博          人人网             开心网",
    "  地图             订机票         火车时刻表      美食天下", "  58同城             百度            纵横小说           RT美食", 224);
// Two empty rows: the panel still gets all four labels, the last two blank.
constexpr auto kGamesPanel = panelControls("游戏娱乐", "7k7k游戏      4399游戏          晒桌面              ", "", "");

// A web window: the page, the loading picture over the same place, and one button in the caption.
constexpr ControlTemplate kWebWindow[] = {
    { K::WebView, "互联网浏览器1", 5, 30, 370, 215 },
    { K::Picture, "图片框1", 5, 30, 370, 215 },
    { K::Button, "按钮1", 8, 5, 40, 20 },
};

// Captions fill x 0 to 38 and counts x 38 to 60 (the window's width), with rows 17 pixels apart
// from top 2 to 70; 70 + 16 = 86 fits the 89-pixel height. "999" is only the initial text.
constexpr ControlTemplate kCounterPanel[] = {
    { K::Label, "编辑框1", 0, 2, 38, 16, "新微博" },
    { K::Label, "编辑框2", 0, 19, 38, 16, "新粉丝" },
    { K::Label, "编辑框3", 0, 36, 38, 16, "新评论" },
    { K::Label, "编辑框4", 0, 53, 38, 16, "新私信" },
    { K::Label, "编辑框5", 0, 70, 38, 16, "提到我" },
    { K::Label, "数量1", 38, 2, 22, 16, "999" },
    { K::Label, "数量2", 38, 19, 22, 16, "999" },
    { K::Label, "数量3", 38, 36, 22, 16, "999" },
    { K::Label, "数量4", 38, 53, 22, 16, "999" },
    { K::Label, "数量5", 38, 70, 22, 16, "999" },
};

// A single button near the strip's right edge.
constexpr ControlTemplate kAccountStrip[] = { { K::Button, "按钮1", 300, 20, 40, 25 } };

// Each count label is 40 wide and its title starts where the count ends: 70 + 40 = 110, 140 + 40 =
// 180, 210 + 40 = 250.
constexpr ControlTemplate kAccountCard[] = {
    { K::Label, "微博名字", 70, 8, 160, 18 },
    { K::Label, "地区", 70, 28, 160, 16 },
    { K::Label, "关注", 70, 46, 40, 16 },
    { K::Label, "粉丝", 140, 46, 40, 16 },
    { K::Label, "微博", 210, 46, 40, 16 },
    { K::Label, "关注标题", 110, 46, 28, 16, "关注" },
    { K::Label, "粉丝标题", 180, 46, 28, 16, "粉丝" },
    { K::Label, "微博标题", 250, 46, 28, 16, "微博" },
};

// Top 12 and height 38 − 12 = 26, so the label ends at the 38-pixel bottom of the bubble.
constexpr ControlTemplate kNoticeBubble[] = { { K::Label, "编辑框1", 0, 12, 352, 38 - 12 } };

// Shared by ExitPanel and TrayExitPanel, so a change here moves the buttons of both.
constexpr ControlTemplate kExitPanel[] = {
    { K::Button, "按钮1", 98, 31, 50, 25 },
    { K::Button, "按钮2", 215, 31, 50, 25 },
};

// Three buttons in one row at top 24, left to right.
constexpr ControlTemplate kSettingsStrip[] = {
    { K::Button, "按钮1", 12, 24, 111, 26 },
    { K::Button, "按钮2", 130, 24, 130, 26 },
    { K::Button, "按钮3", 268, 24, 70, 26 },
};

// A caption line, a two-line text area and two buttons along the bottom right.
constexpr ControlTemplate kScreenshotDialog[] = {
    { K::Label, "编辑框1", 12, 8, 200, 20, "晒桌面到新浪微博" },
    { K::Label, "编辑框2", 12, 34, 438, 44 },
    { K::Button, "按钮1", 300, 88, 50, 25 },
    { K::Button, "按钮2", 390, 88, 50, 25 },
};

// The frame comes first and is 52 × 52; the avatar sits inside it, inset 1 pixel on each side at
// 50 × 50.
constexpr ControlTemplate kAvatarWindow[] = {
    { K::Picture, "边框", 0, 0, 52, 52 },
    { K::Picture, "头像", 1, 1, 50, 50 },
};

// Where a template gives no place of its own the window shows centred on a 1280 x 768 screen;
// the windows beside the bar are placed by their created handlers.
constexpr std::array kTemplates {
    WindowTemplate { "MainBar", 0, 60, 62, 627, kMainBar },
    WindowTemplate { "MusicPanel", 62, 100, 370, 333, kMusicPanel },
    WindowTemplate { "VideoPanel", 62, 155, 370, 333, kVideoPanel },
    WindowTemplate { "ShoppingPanel", 62, 210, 370, 333, kShoppingPanel },
    WindowTemplate { "LifePanel", 62, 265, 370, 333, kLifePanel },
    WindowTemplate { "GamesPanel", 62, 315, 370, 333, kGamesPanel },
    WindowTemplate { "PlayerWindow", 450, 259, 380, 250, kWebWindow, WindowBand::Ordinary },
    WindowTemplate { "BrowseWindow", 450, 259, 380, 250, kWebWindow, WindowBand::Ordinary },
    WindowTemplate { "MicroblogWindow", 450, 259, 380, 250, kWebWindow, WindowBand::Ordinary },
    WindowTemplate { "GameWindow", 450, 259, 380, 250, kWebWindow, WindowBand::Ordinary },
    WindowTemplate { "CounterPanel", 2, 548, 60, 89, kCounterPanel },
    WindowTemplate { "AccountStrip", 62, 80, 350, 65, kAccountStrip },
    WindowTemplate { "AccountCard", 62, 80, 315, 65, kAccountCard },
    WindowTemplate { "NoticeBubble", 465, 640, 350, 38, kNoticeBubble },
    WindowTemplate { "ExitPanel", 62, 70, 350, 65, kExitPanel },
    WindowTemplate { "TrayExitPanel", 930, 653, 350, 65, kExitPanel },
    WindowTemplate { "SettingsStrip", 62, 622, 350, 65, kSettingsStrip },
    WindowTemplate { "ScreenshotDialog", 409, 322, 462, 123, kScreenshotDialog },
    WindowTemplate { "AvatarWindow", 7, 88, 52, 52, kAvatarWindow },
};

// Casting to unsigned char before tolower keeps the bytes of multi-byte UTF-8 characters valid
// arguments; e.g. "MainBar" becomes "mainbar".
std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

// Linear search in template order. The name comparison is exact, so "mainbar" finds nothing.
const WindowTemplate* findWindowTemplate(std::string_view name)
{
    const auto found = std::ranges::find(kTemplates, name, &WindowTemplate::name);
    return found == kTemplates.end() ? nullptr : &*found;
}

// The span views a namespace-scope array, so it never dangles.
std::span<const WindowTemplate> windowTemplates()
{
    return kTemplates;
}

// Only names starting with the UTF-8 bytes of 按钮 count as buttons; labels, pictures and web views
// give an empty name.
std::string pictureName(std::string_view window, std::string_view control, std::string_view state)
{
    constexpr std::string_view kButtonPrefix = "按钮";
    if (!control.starts_with(kButtonPrefix))
        return {};
    // Keeps the suffix as it stands, e.g. ("MainBar", "按钮6", "down") gives
    // "mainbar_button6_down.png"; a bare 按钮 gives "mainbar_button".
    std::string name = lowerCase(window) + "_button" + std::string(control.substr(kButtonPrefix.size()));
    // An empty state leaves out the separator too, e.g. "musicpanel_button1.png" rather than
    // "musicpanel_button1_.png".
    if (!state.empty())
        name += "_" + std::string(state);
    return name + ".png";
}

// E.g. "MusicPanel" gives "musicpanel_back.png".
std::string backgroundPictureName(std::string_view window)
{
    return lowerCase(window) + "_back.png";
}

} // namespace box

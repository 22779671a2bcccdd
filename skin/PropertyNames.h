/*
 * Names every window property through which the skin code keeps its state on the windows
 * themselves, and the integer codes stored in some of them. A window's type, draw state, check,
 * saved procedures, cached sizes and flags are all read and written by name, so two pieces of code
 * share state exactly when they use the same constant. Procedures are stored as values, and the
 * presence of a property often doubles as an "already done" mark.
 */
#pragma once
// The window properties that hold every piece of skin state. The names are part of the program's
// behaviour (other code reads them), so they are kept exactly, spelling included.
#include <string_view>

namespace skin {

// Holds a ControlType; RefreshChildren skips children that lack it.
inline constexpr std::string_view kTypeProperty = "PngControl_Type";
// The ordinary procedure saved when a control was subclassed for a normal window; RefreshChildren
// reinstalls it and removes the property.
inline constexpr std::string_view kWndProcProperty = "PngControl_WndProc";
// The procedure replaced by a layered one; its presence stops RefreshChildren from subclassing the
// child twice.
inline constexpr std::string_view kChildWndProcProperty = "PngControl_ChildWndProc";
// Holds a DrawState; setButtonState writes it only when it changes.
inline constexpr std::string_view kDrawStateProperty = "Zodev_DrawState";
inline constexpr std::string_view kIsFocusProperty = "PngControl_IsFoucs";
inline constexpr std::string_view kNormalImageProperty = "PngControl_NormalImage";
inline constexpr std::string_view kOverImageProperty = "PngControl_OverlImage";
inline constexpr std::string_view kDownImageProperty = "PngControl_DownImage";
inline constexpr std::string_view kDisableImageProperty = "PngControl_DisableImage";
inline constexpr std::string_view kBackTypeProperty = "PngControl_BackType";
inline constexpr std::string_view kCacheBitmapProperty = "PngControl_CacheBitmap";
inline constexpr std::string_view kBackImageProperty = "PngControl_BackImage";
inline constexpr std::string_view kBackColorProperty = "PngControl_BackColor";
inline constexpr std::string_view kBackAlphaProperty = "PngControl_BackAlpha";
inline constexpr std::string_view kOrderColorProperty = "PngControl_OrderColor";
inline constexpr std::string_view kOrderAlphaProperty = "PngControl_OrderAlpha";
inline constexpr std::string_view kTextColorProperty = "PngControl_TextColor";
inline constexpr std::string_view kToolTipsProperty = "Zodev_ToolTips";
// Present once the caret timer runs; holds the timer id.
inline constexpr std::string_view kTimeProperty = "PngControl_Time";
inline constexpr std::string_view kThreadProperty = "Zodev_Thread";
inline constexpr std::string_view kImageProperty = "Zodev_Image";
inline constexpr std::string_view kStreamProperty = "Zodev_Stream";
inline constexpr std::string_view kHitMoveProperty = "ZodevHitMove";

// The window skin: a skinned window's layout, state and caches, and its skinned child buttons.
inline constexpr std::string_view kSkinWndProcProperty = "SmartSkin_WndProc";
inline constexpr std::string_view kDuiIndexProperty = "Zodev_DUIIndex";
inline constexpr std::string_view kBannerHeightProperty = "Zodev_BannerHeight";
inline constexpr std::string_view kStatusHeightProperty = "Zodev_StatusHeight";
// Must be 1 for UpdateMaxButtons to swap the maximise and restore buttons.
inline constexpr std::string_view kMaximizeBoxProperty = "Zodev_MaximizeBox";
inline constexpr std::string_view kMaximizeProperty = "Zodev_Maximize";
inline constexpr std::string_view kMinimizeFlagProperty = "Zodev_bMinimize";
// 1 when the frame is sizable: the status element is then narrower and the size grip may be drawn.
inline constexpr std::string_view kSizeBoxProperty = "Zodev_bSizeBox";
inline constexpr std::string_view kMinWidthProperty = "Zodev_MinWidth";
inline constexpr std::string_view kMinHeightProperty = "Zodev_MinHeight";
inline constexpr std::string_view kTrackingProperty = "Zodev_bTracking";
// The size last painted into the cache; PaintCache skips an unforced repaint while both still
// match.
inline constexpr std::string_view kCacheWidthProperty = "Zodev_nWidth";
inline constexpr std::string_view kCacheHeightProperty = "Zodev_nHeight";
// Set to the window's own handle value, and only once, as a mark that the copies exist.
inline constexpr std::string_view kCacheDcProperty = "ZodevCacheDC";
inline constexpr std::string_view kBackDcProperty = "ZodevBackDC";
inline constexpr std::string_view kSkinCacheBitmapProperty = "ZodevCacheBitmap";
inline constexpr std::string_view kSkinBackBitmapProperty = "ZodevBackBitmap";
inline constexpr std::string_view kCacheOldBitmapProperty = "ZodevCacheOldBitmap";
inline constexpr std::string_view kBackOldBitmapProperty = "ZodevBackOldBitmap";
inline constexpr std::string_view kChildPageProperty = "Zodev_hWndChild";
inline constexpr std::string_view kHelpClickProperty = "Zodev_Event_HelpClick";
inline constexpr std::string_view kMainMenuClickProperty = "Zodev_Event_MainMenuClick";
inline constexpr std::string_view kWindowTypeProperty = "Zodev_WindowType";
// 0 or 1; SkinButtonProc answers BM_GETCHECK from it instead of the button.
inline constexpr std::string_view kCheckProperty = "Zodev_bCheck";
// 1 from the first mouse move until the mouse leaves, so hover and leave tracking is requested
// only once per visit.
inline constexpr std::string_view kTrackMouseEventProperty = "Zodev_bTrackMouseEvent";

// Values of "PngControl_Type".
enum ControlType : int {
    kLayeredFormType = 1,
    kPictureType = 2,
    kButtonType = 3,
    kEditType = 4,
};

// Values of "Zodev_DrawState".
enum DrawState : int {
    Normal = 0,
    Over = 1,
    Down = 2,
    Disabled = 3,
};

// Values of "PngControl_BackType": how a picture is placed in its control.
enum BackType : int {
    kNaturalSize = 0, // at the top-left, cropped where larger than the control
    kStretched = 1,
    kFitted = 2, // inside the control keeping the aspect ratio, centred
};

} // namespace skin

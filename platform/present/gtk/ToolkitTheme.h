#pragma once
// The toolkit's theme. The program draws every pixel of its own windows, and the toolkit's own
// widgets (scroll bars, menus, pickers) come only with the page engine. Until then the toolkit runs
// on a small built-in theme that styles tooltips only: reading the configured theme costs about
// 4 MB of memory for as long as the program runs, and time at every start.
namespace platform::present::gtk {

// The name the built-in theme is known by to the toolkit.
inline constexpr const char* kPlainThemeName = "NimdeskPlain";

// Makes the built-in theme known to the toolkit; call before the toolkit's start with GTK_THEME
// naming it, and call plainThemeStarted() once the toolkit has started.
void offerPlainTheme();

// Reads the theme while GTK_THEME names the built-in one, and remembers that it is in force.
void plainThemeStarted();

// Switches to the configured theme (the desktop's setting, else the toolkit's default) when the
// built-in one is in force; does nothing otherwise. Call before the first toolkit widget shows.
void useConfiguredTheme();

} // namespace platform::present::gtk

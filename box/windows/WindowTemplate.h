#pragma once
// The box's windows as data: each template gives a window's name, its place and size as designed,
// and its controls with their names, kinds, places and texts. Loading a window builds it from here.
#include <span>
#include <string_view>

namespace box {

enum class ControlKind {
    Button,  // an image button; its pictures are found by the control's name
    Label,   // a read-only one-line text
    Picture, // a still or animated picture
    WebView, // an embedded page
};

struct ControlTemplate {
    ControlKind kind;
    std::string_view name; // as the templates name it (按钮1, 编辑框2, ...), UTF-8
    int left, top, width, height;
    std::string_view text {}; // initial text, UTF-8
};

// How a window sits among the desktop's windows.
enum class WindowBand {
    AboveOff, // a layered form above ordinary windows, off the task bar: the bar and all beside it
    Ordinary, // an ordinary window with a task-bar entry: the web windows
};

struct WindowTemplate {
    std::string_view name; // MainBar, MusicPanel, ...: also the window's class and role
    int left, top, width, height;
    std::span<const ControlTemplate> controls;
    WindowBand band { WindowBand::AboveOff };
};

// The template of the window called `name`, or null when there is none.
const WindowTemplate* findWindowTemplate(std::string_view name);
// Every template, in the order of the window inventory.
std::span<const WindowTemplate> windowTemplates();

// The picture file name of a control's state: "<window in lower case>_<control>_<state>.png",
// where 按钮N is "buttonN" (state "" gives "<window>_<control>.png"). Empty for other controls.
std::string pictureName(std::string_view window, std::string_view control, std::string_view state);
// The background picture of a window: "<window in lower case>_back.png".
std::string backgroundPictureName(std::string_view window);

} // namespace box

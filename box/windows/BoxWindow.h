#pragma once
// One window of the box: built from its template (hidden, with its named controls), made a layered
// form with its background and button pictures, then given to the subclass's created handler.
// Messages reach small virtual handlers; what they leave goes on to the default behaviour.
#include "base/Text.h"
#include "box/windows/WindowTemplate.h"
#include "platform/ui/Types.h"
#include "skin/PngForm.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace box {

class BoxShell;
using platform::ui::LParam;
using platform::ui::LResult;
using platform::ui::Message;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Window;
using platform::ui::WParam;

// How a window sits among the desktop's windows.
enum class WindowBand {
    AboveOff, // a layered form above ordinary windows, off the task bar: the bar and all beside it
    Ordinary, // an ordinary window with a task-bar entry: the web windows
};

class BoxWindow {
public:
    BoxWindow(BoxShell& shell, const WindowTemplate& layout, WindowBand band = WindowBand::AboveOff);
    virtual ~BoxWindow();
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    // Creates the window (hidden, at its template place) and its controls, attaches the layered
    // form, the background and the button pictures, and runs created(). False when the window
    // could not be created.
    bool load(Window parent = {});
    // The window that built `window`, or null.
    static BoxWindow* of(Window window);

    std::string_view name() const { return m_layout.name; }
    Window handle() const { return m_window; }
    bool isAlive() const;
    // The control named as in the template (UTF-8), or 0.
    Window control(std::string_view controlName) const;
    bool isVisible() const;
    void show();
    void hide();
    Rect rect() const;
    void moveTo(Point topLeft);
    void setControlText(std::string_view controlName, const base::Text& text);
    base::Text controlText(std::string_view controlName) const;
    // Sets a button's normal and hover pictures from their files and recomposes the window.
    void setButtonPictures(std::string_view button, std::string_view normalFile, std::string_view overFile);
    // Replaces the form's background with the picture of that file (nothing when it is missing).
    void setBackground(std::string_view file);
    // Draws the form again with its controls as they are now.
    void recompose();

protected:
    BoxShell& shell() const { return m_shell; }
    const WindowTemplate& layout() const { return m_layout; }

    virtual void created() { }
    virtual void clicked(std::string_view /*control*/) { }
    virtual void mouseOverControl(std::string_view /*control*/) { }
    virtual void mouseMoved(Point /*client*/) { }
    virtual void timer(std::uintptr_t /*id*/) { }
    virtual void moved() { }
    virtual void destroyed() { }
    // Everything else; returns true when handled (then `result` is the answer).
    virtual bool message(Message, WParam, LParam, LResult& /*result*/) { return false; }

private:
    static LResult windowProcedure(Window window, Message message, WParam wParam, LParam lParam);
    static LResult controlProcedure(Window window, Message message, WParam wParam, LParam lParam);
    LResult dispatch(Message message, WParam wParam, LParam lParam);
    void createControls();
    void attachSkin();
    std::string_view controlName(Window control) const;

    BoxShell& m_shell;
    const WindowTemplate& m_layout;
    WindowBand m_band;
    Window m_window;
    skin::PngForm m_form;
    std::vector<Window> m_controls; // in template order
};

} // namespace box

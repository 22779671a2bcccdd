#pragma once
// One window of the box, owned by its window (the layer's object slot): built from its template
// (hidden, with its named controls), made a layered form with its background and button pictures,
// then given to the subclass's created handler. Messages reach small virtual handlers; what they
// leave goes on to the usual behaviour.
#include "base/Text.h"
#include "box/windows/WindowTemplate.h"
#include "platform/ui/Types.h"
#include "platform/ui/WindowHandler.h"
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

class BoxWindow : public platform::ui::WindowHandler {
public:
    BoxWindow(BoxShell& shell, const WindowTemplate& layout);

    // Creates the window of `layout`, hidden at its template place, with nothing in its slot yet;
    // 0 when it could not be created.
    static Window create(const WindowTemplate& layout, Window parent);
    // The object of a box window, or null.
    static BoxWindow* of(Window window);

    // Creates the controls, attaches the layered form, the background and the button pictures,
    // then runs created(). Called once, right after the object went into the window's slot.
    void build();

    std::string_view name() const { return m_layout.name; }
    Window handle() const { return window(); }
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
    // Adds a control the template does not name (a panel's shortcut), built as the template's are;
    // its name must outlive the window. Returns it, or 0.
    Window addControl(const ControlTemplate& item);
    // The visible control under a point of the window's client area, or 0.
    Window controlAt(Point client) const;

protected:
    BoxShell& shell() const { return m_shell; }
    const WindowTemplate& layout() const { return m_layout; }

    virtual void created() { }
    virtual void clicked(std::string_view /*control*/) { }
    virtual void mouseOverControl(std::string_view /*control*/) { }
    // The left button went down on a label or picture (they send no click).
    virtual void controlPressed(std::string_view /*control*/) { }
    virtual void mouseMoved(Point /*client*/) { }
    virtual void timer(std::uintptr_t /*id*/) { }
    // The window's place changed (also by hiding it off the screen edge).
    virtual void moved() { }
    virtual void destroyed() { }

private:
    Handled onCommand(int id, int code, Window control) override;
    Handled onMouse(Message message, Point client, WParam keys) override;
    Handled onTimer(std::uintptr_t id) override;
    Handled onWindowPosChanged(const platform::ui::WindowPos& position) override;
    Handled onDestroy() override;

    static LResult controlProcedure(Window window, Message message, WParam wParam, LParam lParam);
    Window createControl(const ControlTemplate& item);
    void attachControl(const ControlTemplate& item, Window control);
    void watchMouseOver(Window control);
    std::string_view controlName(Window control) const;
    bool isLayered() const { return m_layout.band == WindowBand::AboveOff; }

    BoxShell& m_shell;
    const WindowTemplate& m_layout;
    skin::PngForm m_form;
    std::vector<ControlTemplate> m_items; // the template's controls, then those added
    std::vector<Window> m_controls;       // in the same order
};

} // namespace box

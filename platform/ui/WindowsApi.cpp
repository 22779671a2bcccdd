// The window functions callers use, over the running desktop.
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/InternTable.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/Windows.h"

#include <algorithm>
#include <vector>

namespace platform::ui {

bool registerClass(const WindowClass& windowClass)
{
    WindowManager* manager = currentManager();
    // False when no desktop is running.
    return manager && manager->registerClass(windowClass);
}

Window createWindow(std::uint32_t exStyle, std::string_view className, const base::Text& text, std::uint32_t style,
    int x, int y, int width, int height, Window parent, int id, LParam param)
{
    WindowManager* manager = currentManager();
    if (!manager)
        return {};
    // The whole CreateParams, param included, reaches WM_NCCREATE and WM_CREATE by pointer.
    CreateParams params { exStyle, base::Text(className), text, style, Rect::fromSize(x, y, width, height), parent, id, param };
    return manager->create(params);
}

bool destroyWindow(Window window)
{
    WindowManager* manager = currentManager();
    return manager && manager->destroy(window);
}

bool isWindow(Window window)
{
    return findWindow(window) != nullptr;
}

bool isChild(Window parent, Window child)
{
    WindowManager* manager = currentManager();
    // Climbs parent links from the child and stops at the first top-level, so an owner never
    // counts and a window is not its own child.
    for (WindowObject* current = findWindow(child); manager && current && current->isChild();) {
        if (current->parent == parent)
            return true;
        current = manager->find(current->parent);
    }
    return false;
}

Window getParent(Window window)
{
    WindowObject* object = findWindow(window);
    return object && object->isChild() ? object->parent : Window {};
}

Window getWindow(Window window, int relation)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return {};
    if (relation == GW_CHILD) {
        // The top of the order comes first, as sibling walks run downwards.
        return object->children.empty() ? Window {} : object->children.back();
    }
    if (relation == GW_OWNER)
        return object->owner;
    // Top-levels use the stack as their sibling list. Both lists are stored bottom first, so FIRST
    // is back() and NEXT steps toward the front: in [A, B, C], NEXT of B is A and PREV of B is C.
    const std::vector<Window>* siblings = &currentManager()->stack();
    if (object->isChild())
        siblings = &findWindow(object->parent)->children;
    auto at = std::find(siblings->begin(), siblings->end(), window);
    if (siblings->empty() || at == siblings->end())
        return {};
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings->back();
    case GW_HWNDLAST:
        return siblings->front();
    case GW_HWNDNEXT:
        return at == siblings->begin() ? Window {} : *(at - 1);
    case GW_HWNDPREV:
        return at + 1 == siblings->end() ? Window {} : *(at + 1);
    default:
        return {};
    }
}

base::Text getClassName(Window window)
{
    WindowObject* object = findWindow(window);
    return object ? object->className : base::Text {};
}

int getDlgCtrlId(Window window)
{
    WindowObject* object = findWindow(window);
    return object ? object->id : 0;
}

Window getDlgItem(Window parent, int id)
{
    WindowObject* object = findWindow(parent);
    if (!object)
        return {};
    // Children are scanned bottom first, so with repeated ids the bottom-most match wins.
    for (Window child : object->children)
        if (WindowObject* found = findWindow(child); found && found->id == id)
            return child;
    return {};
}

Rect getWindowRect(Window window)
{
    WindowObject* object = findWindow(window);
    return object ? currentManager()->screenRect(*object) : Rect {};
}

Rect getClientRect(Window window)
{
    WindowObject* object = findWindow(window);
    // The client rectangle is rebased to (0, 0), dropping its offset inside the window.
    return object ? Rect::fromSize(0, 0, object->client.width(), object->client.height()) : Rect {};
}

Point clientToScreen(Window window, Point point)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return point;
    // Adds the client origin's screen position: origin (110, 70) turns client (5, 5) into (115,
    // 75).
    const Point origin = currentManager()->clientOriginOnScreen(*object);
    return { point.x + origin.x, point.y + origin.y };
}

Point screenToClient(Window window, Point point)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return point;
    const Point origin = currentManager()->clientOriginOnScreen(*object);
    return { point.x - origin.x, point.y - origin.y };
}

bool setWindowPos(Window window, ZOrder order, int x, int y, int width, int height, std::uint32_t flags)
{
    WindowObject* object = findWindow(window);
    return object && currentManager()->setPosition(*object, order, Rect::fromSize(x, y, width, height), flags);
}

bool moveWindow(Window window, int x, int y, int width, int height, bool repaint)
{
    // ZOrder::Top has no effect because SWP_NOZORDER is set.
    return setWindowPos(window, ZOrder::Top, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

Window windowFromPoint(Point screenPoint)
{
    WindowManager* manager = currentManager();
    return manager ? manager->input().windowUnder(screenPoint) : Window {};
}

bool showWindow(Window window, int command)
{
    WindowObject* object = findWindow(window);
    return object && currentManager()->show(*object, command);
}

bool isWindowVisible(Window window)
{
    WindowObject* object = findWindow(window);
    return object && currentManager()->isVisible(*object);
}

bool isZoomed(Window window)
{
    WindowObject* object = findWindow(window);
    return object && object->maximized;
}

bool isIconic(Window window)
{
    WindowObject* object = findWindow(window);
    return object && object->minimized;
}

bool enableWindow(Window window, bool enable)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return false;
    const bool wasDisabled = !object->isEnabledSelf();
    // Asking for the current state returns at once, with no WM_ENABLE.
    if (wasDisabled == !enable)
        return wasDisabled;
    object->style = enable ? (object->style & ~WS_DISABLED) : (object->style | WS_DISABLED);
    WindowManager& manager = *currentManager();
    // Disabling drops focus if it lies in the window or below it, and capture held by the window
    // itself.
    if (!enable) {
        if (manager.keyboard().isFocusWithin(window))
            manager.keyboard().setFocus({});
        if (manager.input().capture() == window)
            manager.input().releaseCapture();
    }
    // WM_ENABLE goes out after the style changed, so the procedure reads the new state; the window
    // is looked up again as the procedure may destroy it.
    sendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
    if ((object = findWindow(window)) && manager.isVisible(*object))
        manager.invalidateWindow(*object);
    return wasDisabled;
}

bool isWindowEnabled(Window window)
{
    WindowObject* object = findWindow(window);
    return object && currentManager()->isEnabled(*object);
}

std::uint32_t getWindowStyle(Window window)
{
    WindowObject* object = findWindow(window);
    return object ? object->style : 0;
}

std::uint32_t setWindowStyle(Window window, std::uint32_t style)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return 0;
    const std::uint32_t previous = object->style;
    // Visibility and enabling have their own calls, which send their messages; the child bit follows
    // the parent link.
    constexpr std::uint32_t kKept = WS_VISIBLE | WS_DISABLED | WS_CHILD;
    // Kept bits come from the old style: passing 0 to a visible child leaves WS_VISIBLE and
    // WS_CHILD set.
    object->style = (style & ~kKept) | (previous & kKept);
    // Only a change of the WS_MAXIMIZE bit touches maximized; setting it saves rect as the restore
    // rect, clearing it moves nothing.
    if (((object->style & WS_MAXIMIZE) != 0) != object->maximized) {
        object->maximized = (object->style & WS_MAXIMIZE) != 0;
        if (object->maximized)
            object->restoreRect = object->rect;
    }
    return previous;
}

std::uint32_t getWindowExStyle(Window window)
{
    WindowObject* object = findWindow(window);
    return object ? object->exStyle : 0;
}

std::uint32_t setWindowExStyle(Window window, std::uint32_t exStyle)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return 0;
    const std::uint32_t previous = object->exStyle;
    // As on the classic desktop, a style change never takes a window out of the topmost band or
    // puts it in (attaching a layered form to a topmost window keeps it on top).
    exStyle = (exStyle & ~WS_EX_TOPMOST) | (previous & WS_EX_TOPMOST);
    object->exStyle = exStyle;
    // Dropping WS_EX_LAYERED ends any layered mode and repaints; adding it sets no mode.
    if (!(exStyle & WS_EX_LAYERED) && object->layered != LayeredMode::None) {
        object->layered = LayeredMode::None;
        currentManager()->invalidateWindow(*object);
    }
    // Only top-levels report, and only on a real change: asking to add only WS_EX_TOPMOST stores
    // the same value and sends nothing.
    if (!object->isChild() && previous != exStyle) {
        WindowManager& manager = *currentManager();
        manager.presenter().topLevelChanged(window, manager.topLevelInfo(*object));
    }
    return previous;
}

bool setWindowText(Window window, const base::Text& text)
{
    // Success is WM_SETTEXT's non-zero answer; the text travels by pointer and lives only for the
    // call.
    return findWindow(window) && sendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LParam>(&text)) != 0;
}

base::Text getWindowText(Window window)
{
    base::Text text;
    // The procedure fills text through the pointer; if nothing answers, the empty text is
    // returned.
    sendMessage(window, WM_GETTEXT, 0, reinterpret_cast<LParam>(&text));
    return text;
}

int getWindowTextLength(Window window)
{
    return static_cast<int>(sendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

WindowProcedure setWindowProcedure(Window window, WindowProcedure procedure)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return nullptr;
    // A null stored procedure is reported as defWindowProcedure, so the returned value can always
    // be called; storing null brings back the default.
    WindowProcedure previous = object->procedure ? object->procedure : &defWindowProcedure;
    object->procedure = procedure;
    return previous;
}

WindowProcedure getWindowProcedure(Window window)
{
    WindowObject* object = findWindow(window);
    return object ? (object->procedure ? object->procedure : &defWindowProcedure) : nullptr;
}

namespace {

InternTable<WindowProcedure>& procedureTable()
{
    // A function-local static, built on first use and shared by the whole process.
    static InternTable<WindowProcedure> table;
    return table;
}

} // namespace

std::int32_t procedureToValue(WindowProcedure procedure)
{
    // Null maps to 0 without entering the table.
    return procedure ? procedureTable().intern(procedure) : 0;
}

WindowProcedure procedureFromValue(std::int32_t value)
{
    // A value the table doesn't know gives null.
    return procedureTable().find(value).value_or(nullptr);
}

bool setProperty(Window window, std::string_view name, std::int32_t value)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return false;
    // An existing name is overwritten; lookups below pass the string_view directly, as std::less<>
    // allows.
    object->properties.insert_or_assign(std::string(name), value);
    return true;
}

std::int32_t getProperty(Window window, std::string_view name)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return 0;
    auto found = object->properties.find(name);
    return found == object->properties.end() ? 0 : found->second;
}

bool hasProperty(Window window, std::string_view name)
{
    WindowObject* object = findWindow(window);
    return object && object->properties.find(name) != object->properties.end();
}

std::int32_t removeProperty(Window window, std::string_view name)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return 0;
    auto found = object->properties.find(name);
    // Absent reads as 0, the same as a stored 0; hasProperty tells them apart.
    if (found == object->properties.end())
        return 0;
    const std::int32_t value = found->second;
    object->properties.erase(found);
    return value;
}

} // namespace platform::ui

#pragma once
// The typed object slot of a window: one C++ object owned by its window, destroyed with it, found
// from the handle without globals. The box's windows are such objects (see WindowHandler.h).
#include "platform/ui/Types.h"

#include <memory>
#include <utility>

namespace platform::ui {

// Base of what a window's slot holds.
class SlotObject {
public:
    SlotObject() = default;
    virtual ~SlotObject() = default;
    SlotObject(const SlotObject&) = delete;
    SlotObject& operator=(const SlotObject&) = delete;

    // Marks a call into the object as running. A window destroyed from inside such a call (a
    // handler that closes its own window) hands its object back only when the last call returns.
    class CallScope {
    public:
        explicit CallScope(SlotObject& object);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        SlotObject& m_object;
    };

    // Destroys the object now, or when its last running call returns (the layer calls this once
    // the window is gone).
    static void release(std::unique_ptr<SlotObject> object);

private:
    int m_runningCalls { 0 };
    std::unique_ptr<SlotObject> m_keptUntilReturn;
};

// Gives `object` to `window`, which destroys it after its last message (WM_NCDESTROY) once the handle
// names nothing any more. Returns the object, or null (and destroys it) when the handle is stale or
// the slot is already taken: a window owns at most one object.
SlotObject* setSlotObject(Window window, std::unique_ptr<SlotObject> object);
// The object in the window's slot, or null.
SlotObject* slotObject(Window window);

// The object in the window's slot when it is a T, else null.
template<typename T>
T* slotObjectAs(Window window)
{
    return dynamic_cast<T*>(slotObject(window));
}

// Builds a T in the window's slot; null when the handle is stale or the slot is taken.
template<typename T, typename... Args>
T* emplaceSlotObject(Window window, Args&&... args)
{
    return static_cast<T*>(setSlotObject(window, std::make_unique<T>(std::forward<Args>(args)...)));
}

} // namespace platform::ui

/*
 * Keeps a window's slot object alive while calls into it are running. CallScope counts the calls
 * in progress; release either lets the object die at once or parks it inside itself until that
 * count drops to zero. setSlotObject and slotObject store and fetch the object on the window
 * record.
 */
#include "platform/ui/SlotObject.h"

#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/WindowObject.h"

namespace platform::ui {

SlotObject::CallScope::CallScope(SlotObject& object)
    : m_object(object)
{
    ++m_object.m_runningCalls;
}

SlotObject::CallScope::~CallScope()
{
    // Moving the parked pointer into a local destroys the object at the end of this block, after
    // the last scope has finished touching its fields.
    if (--m_object.m_runningCalls == 0 && m_object.m_keptUntilReturn) {
        // The window went away during the call: the object ends here, after its last use.
        std::unique_ptr<SlotObject> finished = std::move(m_object.m_keptUntilReturn);
    }
}

void SlotObject::release(std::unique_ptr<SlotObject> object)
{
    // With no call running, or a null object, nothing is kept and the parameter destroys the
    // object as release returns.
    if (object && object->m_runningCalls > 0) {
        SlotObject& running = *object;
        running.m_keptUntilReturn = std::move(object);
    }
}

SlotObject* setSlotObject(Window window, std::unique_ptr<SlotObject> object)
{
    WindowObject* target = findWindow(window);
    // A refused object is destroyed when the parameter goes out of scope, and a window that is
    // already being destroyed takes no new object.
    if (!target || target->slot || target->destroying || !object)
        return nullptr;
    target->slot = std::move(object);
    return target->slot.get();
}

SlotObject* slotObject(Window window)
{
    WindowObject* target = findWindow(window);
    return target ? target->slot.get() : nullptr;
}

} // namespace platform::ui

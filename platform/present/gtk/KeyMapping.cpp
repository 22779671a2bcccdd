/*
 * Maps GDK key values to the layer's virtual keys. Lower-case letters fold to capitals. Capitals
 * and digits pass through, because their key values already equal the virtual-key codes. A fixed
 * set of editing, navigation and modifier keys maps through the switch, with keypad variants
 * sharing their main key's code.
 */
#include "platform/present/gtk/KeyMapping.h"

#include "platform/ui/Messages.h"

#include <gdk/gdkkeysyms.h>

namespace platform::present::gtk {

std::uint32_t virtualKeyFromKeyval(unsigned keyval)
{
    // For example, GDK_KEY_q gives 'Q', the same virtual key that Shift+q gives.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return keyval - GDK_KEY_a + 'A';
    if ((keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) || (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9))
        return keyval;
    switch (keyval) {
    case GDK_KEY_BackSpace: return ui::VK_BACK;
    // Shift+Tab produces ISO_Left_Tab, so it still maps to VK_TAB.
    case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: return ui::VK_TAB;
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: return ui::VK_RETURN;
    case GDK_KEY_Shift_L: case GDK_KEY_Shift_R: return ui::VK_SHIFT;
    case GDK_KEY_Control_L: case GDK_KEY_Control_R: return ui::VK_CONTROL;
    case GDK_KEY_Alt_L: case GDK_KEY_Alt_R: return ui::VK_MENU;
    case GDK_KEY_Escape: return ui::VK_ESCAPE;
    case GDK_KEY_space: return ui::VK_SPACE;
    case GDK_KEY_End: case GDK_KEY_KP_End: return ui::VK_END;
    case GDK_KEY_Home: case GDK_KEY_KP_Home: return ui::VK_HOME;
    case GDK_KEY_Left: case GDK_KEY_KP_Left: return ui::VK_LEFT;
    case GDK_KEY_Up: case GDK_KEY_KP_Up: return ui::VK_UP;
    case GDK_KEY_Right: case GDK_KEY_KP_Right: return ui::VK_RIGHT;
    case GDK_KEY_Down: case GDK_KEY_KP_Down: return ui::VK_DOWN;
    case GDK_KEY_Delete: case GDK_KEY_KP_Delete: return ui::VK_DELETE;
    // Function keys, punctuation and anything else give 0.
    default: return 0;
    }
}

} // namespace platform::present::gtk

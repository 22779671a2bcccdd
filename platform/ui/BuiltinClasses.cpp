/*
 * Registers the seven built-in window classes with the window manager, each with its procedure,
 * class style, cursor and background colour.
 */
#include "platform/ui/BuiltinClasses.h"

#include "platform/ui/Messaging.h"
#include "platform/ui/SystemColours.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

void registerBuiltinClasses(WindowManager& manager)
{
    // Frame is registered with no procedure, and is the only class here given CS_DBLCLKS and a
    // background colour; the controls pass kNoColour, so their backgrounds come from their own
    // erase handling.
    manager.registerClass({ base::Text(kFrameClass), nullptr, CS_DBLCLKS, Cursor::Arrow, getSysColor(COLOR_BTNFACE) });
    manager.registerClass({ base::Text(kButtonClass), &buttonProcedure, 0, Cursor::Arrow, kNoColour });
    // Edit is the one class here with the I-beam cursor.
    manager.registerClass({ base::Text(kEditClass), &editProcedure, 0, Cursor::IBeam, kNoColour });
    manager.registerClass({ base::Text(kStaticClass), &staticProcedure, 0, Cursor::Arrow, kNoColour });
    manager.registerClass({ base::Text(kPictureClass), &pictureProcedure, 0, Cursor::Arrow, kNoColour });
    manager.registerClass({ base::Text(kTooltipClass), &tooltipProcedure, 0, Cursor::Arrow, kNoColour });
    manager.registerClass({ base::Text(kWebViewClass), &webViewProcedure, 0, Cursor::Arrow, kNoColour });
}

} // namespace platform::ui

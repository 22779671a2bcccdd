#include "platform/ui/BuiltinClasses.h"

#include "platform/ui/Messaging.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

namespace {

// The face colour plain windows are filled with.
constexpr ColorRef kFaceColour = 0xF0F0F0;

} // namespace

void registerBuiltinClasses(WindowManager& manager)
{
    manager.registerClass({ base::Text(kFrameClass), nullptr, CS_DBLCLKS, Cursor::Arrow, kFaceColour });
    manager.registerClass({ base::Text(kButtonClass), &buttonProcedure, 0, Cursor::Arrow, kNoColour });
    manager.registerClass({ base::Text(kEditClass), &editProcedure, 0, Cursor::IBeam, kNoColour });
    manager.registerClass({ base::Text(kStaticClass), &staticProcedure, 0, Cursor::Arrow, kNoColour });
    manager.registerClass({ base::Text(kPictureClass), &pictureProcedure, 0, Cursor::Arrow, kNoColour });
    manager.registerClass({ base::Text(kTooltipClass), &tooltipProcedure, 0, Cursor::Arrow, kNoColour });
    manager.registerClass({ base::Text(kWebViewClass), &webViewProcedure, 0, Cursor::Arrow, kNoColour });
}

} // namespace platform::ui

// Test programs linked with the helper engine run transfers through the helper built beside them.
#include "platform/net/HelperEngine.h"

namespace {

const bool g_helperChosen = (platform::net::setHelperProgram(NET_HELPER_PROGRAM), true);

} // namespace

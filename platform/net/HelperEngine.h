#pragma once
// For programs linked with `platform_net_helper`: every HTTP exchange and streaming GET runs in a
// helper process of its own (`nimdesk-net`, beside the program), which ends with the transfer. The
// program never loads the HTTP and TLS libraries, and a fault in reading an answer ends the helper,
// not the program.
#include <string>

namespace platform::net {

// Runs transfers through the helper at `path` instead of the one beside the program (for tests).
void setHelperProgram(std::string path);

// The helper program transfers run through.
std::string helperProgram();

} // namespace platform::net

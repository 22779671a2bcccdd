#pragma once
// The shell's uncached whole-body GET.
#include "base/Text.h"

#include <string>

namespace box {

// Fetches `address` with a plain HTTP GET that no cache answers or keeps and returns the body;
// empty when the address cannot be reached or read. Blocks: call it off the UI thread.
base::ByteSet DownloadBytes(const std::string& address);

} // namespace box

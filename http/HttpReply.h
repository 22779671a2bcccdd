#pragma once
// The answer of one HTTP call, as every caller above the transport sees it.
#include "base/Text.h"

namespace http {

struct HttpReply {
    // The answer's bytes, unchanged (for the multipart upload: status line and headers included).
    base::ByteSet body;
    // The same answer as GBK text.
    base::Text text;
    // Why the call was refused before anything was sent (GBK); empty when it was sent. Travels with the
    // reply so a caller never reads another call's reason.
    base::Text error {};

    // True for the reply of a refused or failed call: no bytes and no text.
    bool empty() const { return body.empty() && text.empty(); }
};

} // namespace http

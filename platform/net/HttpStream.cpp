// The streaming GET's front: checks the caller's header lines, then hands the transfer to the linked engine.
#include "platform/net/HttpStream.h"

#include "platform/net/RequestChecks.h"
#include "platform/net/TransferEngine.h"

#include <algorithm>

namespace platform::net {

TransferError streamGet(const StreamRequest& request, StreamReceiver& receiver)
{
    if (!std::all_of(request.headerLines.begin(), request.headerLines.end(), isSafeHeaderText))
        return TransferError::BadRequest;
    if (!engineAvailable())
        return TransferError::NoEngine;
    return runStream(request, receiver);
}

} // namespace platform::net

#pragma once
// The time and size bounds every transfer of this module keeps.
#include "platform/net/HttpExchange.h"

namespace http {

// Connect and transfer time bounds from the settings http_connect_timeout_ms and
// http_transfer_timeout_ms (each kept within 1 ms .. 10 min; an unreadable value gives the
// built-in one), the 16 MB cap on an answer, and the certificates https peers are checked against
// (the tls_ca_file setting; empty: the system's).
platform::net::TransferLimits transferLimitsFromSettings();

} // namespace http

#pragma once
// The time and size bounds every transfer of this module keeps.
#include "platform/net/HttpExchange.h"

#include <string>

namespace http {

// Connect and transfer time bounds from the settings http_connect_timeout_ms and
// http_transfer_timeout_ms (each kept within 1 ms .. 10 min; an unreadable value gives the
// built-in one) and the 16 MB cap on an answer.
platform::net::TransferLimits transferLimitsFromSettings();

// The PEM file of certificates an https peer must be vouched for by: the tls_ca_file setting;
// empty means the system's trusted certificates.
std::string trustedCertificatesFile();

} // namespace http

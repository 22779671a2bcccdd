/*
 * Runs TLS through the crypto engine's TlsRecords, which works on memory buffers, while the
 * borrowed TcpSocket moves the bytes. start or accept first builds the records through setUp and
 * then handshakes. sendBytes and receiveInto fail while no records exist. Every operation goes
 * through drive, which repeats one step of the records, flushes their pending output after each
 * try, and reads more from the socket when they need input. Failure reasons collect in m_why for
 * why().
 */
#include "platform/net/TlsSession.h"

#include "platform/crypto/CryptoEngine.h"

#include <array>

namespace platform::net {

using crypto::TlsRecords;

TlsSession::TlsSession(TcpSocket& socket) : m_socket(socket) { }

TlsSession::~TlsSession() = default;

bool TlsSession::start(const std::string& hostName, const std::string& trustedFile)
{
    // setUp hands m_why to the engine, which fills it when it cannot make the client.
    if (!setUp([&](crypto::CryptoEngine& engine) { return engine.tlsClient(hostName, trustedFile, m_why); }))
        return false;
    if (!handshake()) {
        // After a failed handshake, a certificate refusal, when there is one, replaces the general
        // handshake message.
        if (const std::string refusal = m_records->certificateRefusal(); !refusal.empty())
            m_why = "the peer's certificate is not trusted: " + refusal;
        return false;
    }
    return true;
}

bool TlsSession::accept(const std::string& certificateFile, const std::string& keyFile)
{
    return setUp([&](crypto::CryptoEngine& engine) { return engine.tlsServer(certificateFile, keyFile, m_why); }) && handshake();
}

bool TlsSession::setUp(const std::function<std::unique_ptr<TlsRecords>(crypto::CryptoEngine&)>& make)
{
    crypto::CryptoEngine* engine = crypto::cryptoEngine();
    // The engine is null when its library could not be loaded.
    if (!engine) {
        m_why = "TLS is not available: its library could not be loaded";
        return false;
    }
    m_records = make(*engine);
    // make may return null, leaving m_why as the engine set it.
    return m_records != nullptr;
}

bool TlsSession::handshake()
{
    // Only a positive result counts: 0 (the peer ended or closed) and -1 both fail.
    if (drive([](TlsRecords& records) { return records.handshake(); }) > 0)
        return true;
    m_why = "the TLS handshake failed: " + m_records->lastError("the peer ended it");
    return false;
}

// The session reads and writes memory buffers; the socket carries their contents, so its time-outs
// bound every wait and the socket itself stays the one place that touches the network.
int TlsSession::drive(const std::function<int(TlsRecords&)>& step)
{
    for (;;) {
        const int result = step(*m_records);
        // Output is flushed after every try, even a failed one, since a step can queue records the
        // peer must get before it sends what the step waits for.
        if (!sendPending())
            return -1;
        if (result > 0)
            return result;
        // after classifies a result that is not positive.
        switch (m_records->after(result)) {
        case TlsRecords::Need::Records:
            if (!receiveMore())
                return -1;
            // A closed peer makes drive return 0, which its callers read as the end.
            if (m_peerClosed)
                return 0;
            break;
        // The step is retried, now that the flush above has emptied the outgoing buffer.
        case TlsRecords::Need::Room:
            break;
        case TlsRecords::Need::Ended:
            return 0;
        case TlsRecords::Need::Failure:
            return -1;
        }
    }
}

bool TlsSession::sendPending()
{
    std::array<std::uint8_t, 64 * 1024> buffer;
    // takeOutgoing returns 0 when nothing is pending, which ends the loop.
    while (const std::size_t taken = m_records->takeOutgoing(buffer)) {
        if (!m_socket.sendBytes(std::span(buffer).first(taken)))
            return false;
    }
    return true;
}

bool TlsSession::receiveMore()
{
    std::array<std::uint8_t, 64 * 1024> buffer;
    const std::optional<std::size_t> received = m_socket.receiveInto(buffer);
    if (!received)
        return false;
    // A closed peer is not an error: the flag lets drive report 0.
    if (*received == 0) {
        m_peerClosed = true;
        return true;
    }
    return m_records->giveIncoming(std::span(buffer).first(*received));
}

bool TlsSession::sendBytes(std::span<const std::uint8_t> bytes)
{
    if (!m_records)
        return false;
    while (!bytes.empty()) {
        // write may take fewer bytes than it was given, so the loop resumes with the rest. A
        // result of 0 counts as failure.
        const int sent = drive([bytes](TlsRecords& records) { return records.write(bytes); });
        if (sent <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::size_t> TlsSession::receiveInto(std::span<std::uint8_t> buffer)
{
    if (!m_records)
        return std::nullopt;
    const int received = drive([buffer](TlsRecords& records) { return records.read(buffer); });
    // A count of 0 means the session ended. -1 covers errors and the socket's timeouts.
    if (received < 0)
        return std::nullopt;
    return static_cast<std::size_t>(received);
}

} // namespace platform::net

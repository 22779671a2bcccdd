#include "updater/Sha512Stream.h"

#include "base/Hex.h"

#include <openssl/evp.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace updater {
namespace {

// Pieces waiting to be hashed; the caller waits when this many are queued, which bounds memory.
constexpr std::size_t kMaxQueuedPieces = 8;

} // namespace

// SHA-512 costs about as much as receiving the bytes over loopback, so it runs on a thread of its
// own beside the caller: pieces are handed over through a queue and hashed in order there, and
// their buffers come back for reuse.
struct Sha512Stream::State {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context { EVP_MD_CTX_new(), EVP_MD_CTX_free };
    bool healthy { false };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<std::uint8_t>> queued;
    std::vector<std::vector<std::uint8_t>> spare;
    bool hashing { false };
    bool stopping { false };
    std::thread worker;

    State() : worker([this] { run(); }) {}

    ~State()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        worker.join();
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !queued.empty(); });
            if (queued.empty())
                return;
            std::vector<std::uint8_t> piece = std::move(queued.front());
            queued.pop_front();
            hashing = true;
            lock.unlock();
            bool added = EVP_DigestUpdate(context.get(), piece.data(), piece.size()) == 1;
            lock.lock();
            healthy = healthy && added;
            hashing = false;
            spare.push_back(std::move(piece));
            changed.notify_all();
        }
    }

    // Waits until every queued piece is hashed. Called with `lock` held.
    void drain(std::unique_lock<std::mutex>& lock)
    {
        changed.wait(lock, [this] { return queued.empty() && !hashing; });
    }
};

Sha512Stream::Sha512Stream() : m_state(std::make_unique<State>())
{
    reset();
}

Sha512Stream::~Sha512Stream() = default;
Sha512Stream::Sha512Stream(Sha512Stream&&) noexcept = default;
Sha512Stream& Sha512Stream::operator=(Sha512Stream&&) noexcept = default;

void Sha512Stream::reset()
{
    std::unique_lock lock(m_state->mutex);
    m_state->drain(lock);
    m_byteCount = 0;
    m_state->healthy = m_state->context && EVP_DigestInit_ex(m_state->context.get(), EVP_sha512(), nullptr) == 1;
}

std::vector<std::uint8_t> Sha512Stream::add(std::vector<std::uint8_t> piece)
{
    std::vector<std::uint8_t> emptied;
    if (piece.empty())
        return piece;
    m_byteCount += piece.size();
    std::unique_lock lock(m_state->mutex);
    m_state->changed.wait(lock, [this] { return m_state->queued.size() < kMaxQueuedPieces; });
    m_state->queued.push_back(std::move(piece));
    if (!m_state->spare.empty()) {
        emptied = std::move(m_state->spare.back());
        m_state->spare.pop_back();
        emptied.clear();
    }
    m_state->changed.notify_all();
    return emptied;
}

std::string Sha512Stream::hexDigest() const
{
    std::unique_lock lock(m_state->mutex);
    m_state->drain(lock);
    if (!m_state->healthy)
        return {};
    // Finishing consumes a context, so a copy is finished and the running one goes on.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> copy(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!copy || EVP_MD_CTX_copy_ex(copy.get(), m_state->context.get()) != 1 || EVP_DigestFinal_ex(copy.get(), digest, &length) != 1)
        return {};
    return base::lowerHex(std::span(digest, length));
}

} // namespace updater

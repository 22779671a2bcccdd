#pragma once
// A SHA-512 digest taken piece by piece as bytes go by, so a downloaded file is hashed while it is
// written instead of in a second pass over the disk. The hashing runs on a thread of its own
// (joined when the object goes); the object itself is used from one thread at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace updater {

class Sha512Stream {
public:
    Sha512Stream();
    ~Sha512Stream();
    Sha512Stream(Sha512Stream&&) noexcept;
    Sha512Stream& operator=(Sha512Stream&&) noexcept;

    // Adds the bytes of `piece`, taking it over (waits while a few earlier pieces are still being
    // hashed). Returns an empty buffer with room to spare, to fill with the next piece.
    std::vector<std::uint8_t> add(std::vector<std::uint8_t> piece);

    // Forgets everything added: the digest of nothing.
    void reset();

    // How many bytes were added since the last reset.
    std::uint64_t byteCount() const { return m_byteCount; }

    // The digest of the bytes added so far, in lower-case hex (128 characters); more may be added
    // afterwards. Empty when the digest engine failed.
    std::string hexDigest() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::uint64_t m_byteCount { 0 };
};

} // namespace updater

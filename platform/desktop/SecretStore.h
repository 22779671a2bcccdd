#pragma once
// The desktop's store of secrets (a keyring behind the Secret Service D-Bus interface), holding one
// small secret per account of this program. Nothing here writes a secret to a file of ours.
#include <memory>
#include <string>
#include <string_view>

namespace platform::desktop {

enum class SecretError {
    None,
    NotFound,  // the store answered but holds nothing for the account
    NoService, // no secret store answers on this desktop (no session bus, no keyring, too slow)
    Refused,   // the store answered and refused (locked keyring, dismissed prompt, not UTF-8 text)
};

struct SecretLookup {
    SecretError error { SecretError::None };
    std::string secret; // empty unless error is None

    explicit operator bool() const { return error == SecretError::None; }
};

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // Keeps `secret` (UTF-8 text) for `account`, replacing what was kept for it before; `label` is
    // what the desktop's keyring manager shows. None once the store holds it.
    virtual SecretError store(std::string_view account, std::string_view label, std::string_view secret) = 0;

    // The secret kept for `account`.
    virtual SecretLookup read(std::string_view account) = 0;

    // Forgets the secret of `account`; None also when there was none.
    virtual SecretError remove(std::string_view account) = 0;
};

// The session's Secret Service. Each call blocks until the service answers or a few seconds have
// passed (then NoService), so call it off the UI thread.
std::unique_ptr<SecretStore> openDesktopSecretStore();

} // namespace platform::desktop

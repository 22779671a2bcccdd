#pragma once
// A secret store in memory that can be told to be absent or to refuse.
#include "platform/desktop/SecretStore.h"

#include <map>
#include <string>

namespace boxtest {

class MemorySecretStore final : public platform::desktop::SecretStore {
public:
    using SecretError = platform::desktop::SecretError;

    SecretError store(std::string_view account, std::string_view, std::string_view secret) override
    {
        if (failure != SecretError::None)
            return failure;
        secrets[std::string(account)] = std::string(secret);
        return SecretError::None;
    }
    platform::desktop::SecretLookup read(std::string_view account) override
    {
        if (failure != SecretError::None)
            return {failure, {}};
        auto found = secrets.find(std::string(account));
        if (found == secrets.end())
            return {SecretError::NotFound, {}};
        return {SecretError::None, found->second};
    }
    SecretError remove(std::string_view account) override
    {
        if (failure != SecretError::None)
            return failure;
        secrets.erase(std::string(account));
        return SecretError::None;
    }

    SecretError failure { SecretError::None }; // what every call answers when not None
    std::map<std::string, std::string> secrets;
};

} // namespace boxtest

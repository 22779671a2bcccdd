// The desktop's secret store from the module beside the program, loaded at its first use: a user
// who never signs in never needs the keyring's libraries.
#include "platform/desktop/SecretStore.h"

#include "platform/files/ProgramModule.h"

#include <mutex>

namespace platform::desktop {
namespace {

// A new store from the module; null when the module cannot be loaded (said once on standard error).
SecretStore* openModuleStore()
{
    static const auto entry = reinterpret_cast<SecretStore* (*)()>(loadModuleEntry(
        MODULE_FILE_NAME, MODULE_BUILT_PATH, "nimdeskOpenSecretStore", "the desktop's secret store cannot be reached"));
    return entry ? entry() : nullptr;
}

class ModuleSecretStore final : public SecretStore {
public:
    SecretError store(std::string_view account, std::string_view label, std::string_view secret) override
    {
        SecretStore* opened = loaded();
        return opened ? opened->store(account, label, secret) : SecretError::NoService;
    }

    SecretLookup read(std::string_view account) override
    {
        SecretStore* opened = loaded();
        return opened ? opened->read(account) : SecretLookup {SecretError::NoService, {}};
    }

    SecretError remove(std::string_view account) override
    {
        SecretStore* opened = loaded();
        return opened ? opened->remove(account) : SecretError::NoService;
    }

private:
    // The module's store, opened at the first call.
    SecretStore* loaded()
    {
        std::call_once(m_opened, [this] { m_store.reset(openModuleStore()); });
        return m_store.get();
    }

    std::once_flag m_opened;
    std::unique_ptr<SecretStore> m_store;
};

} // namespace

std::unique_ptr<SecretStore> openDesktopSecretStore() { return std::make_unique<ModuleSecretStore>(); }

} // namespace platform::desktop

// The secret-store module's one entry point: a new store over the keyring library it links.
#include "platform/desktop/SecretStore.h"

extern "C" __attribute__((visibility("default"))) platform::desktop::SecretStore* nimdeskOpenSecretStore()
{
    return platform::desktop::openDesktopSecretStore().release();
}

/*
 * Talks to the Secret Service through libsecret's blocking calls, each made under a CallDeadline
 * whose watcher thread cancels the call after kServiceTimeout. Every secret is keyed by the single
 * "account" attribute of one schema, so store, read and remove of the same account reach the same
 * item. errorOf turns each GError into None, Refused or NoService and frees it.
 */
#include "platform/desktop/SecretStore.h"

#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace platform::desktop {
namespace {

constexpr auto kServiceTimeout = std::chrono::seconds(5);

// Built once on first use (static local initialisation is thread-safe) and kept for the life of
// the program. The attribute entries after the first stay zero from `made {}`, which ends the
// attribute list.
const SecretSchema& tokenSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema made {};
        made.name = "nimdesk.Secret";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return schema;
}

// Cancels a blocking call that outlives kServiceTimeout: a keyring waiting on a prompt nobody
// can see would otherwise hold the caller for ever.
class CallDeadline {
public:
    // m_watch is declared last, so the mutex, the condition variable and the flag exist before the
    // watcher thread starts.
    CallDeadline() : m_cancellable(g_cancellable_new()), m_watch([this] { watch(); }) {}
    // Setting m_done under the lock and notifying wakes the watcher early. join() comes before the
    // cancellable is released, so the watcher never cancels a freed object.
    ~CallDeadline()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_watch.join();
        g_object_unref(m_cancellable);
    }
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;

    GCancellable* cancellable() const { return m_cancellable; }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        // wait_for gives false only when the timeout passes with m_done still false, and only then
        // is the call cancelled. The predicate absorbs spurious wakeups.
        if (!m_wake.wait_for(lock, kServiceTimeout, [this] { return m_done; }))
            g_cancellable_cancel(m_cancellable);
    }

    GCancellable* m_cancellable;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done { false };
    std::thread m_watch;
};

// The store's own refusals (a locked collection, a bad argument) against everything that means
// nobody answered in time: no bus, no service, a call cut off by the deadline.
SecretError errorOf(GError* error)
{
    if (!error)
        return SecretError::None;
    // Takes ownership of `error`. A local SECRET_ERROR counts as a refusal. For a remote D-Bus
    // error the name decides instead: "org.freedesktop.Secret.Error.IsLocked" gives Refused, while
    // "org.freedesktop.DBus.Error.ServiceUnknown" gives NoService. Anything else, including a
    // cancellation by the deadline, is NoService.
    bool refused = error->domain == SECRET_ERROR;
    if (g_dbus_error_is_remote_error(error)) {
        gchar* name = g_dbus_error_get_remote_error(error);
        refused = g_str_has_prefix(name, "org.freedesktop.Secret.Error");
        g_free(name);
    }
    g_error_free(error);
    return refused ? SecretError::Refused : SecretError::NoService;
}

class DesktopSecretStore final : public SecretStore {
public:
    SecretError store(std::string_view account, std::string_view label, std::string_view secret) override
    {
        std::string value(secret);
        // The store keeps NUL-terminated UTF-8 text: anything else would come back cut or mangled.
        if (value.find('\0') != std::string::npos || !g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr))
            return SecretError::Refused;
        std::string accountText(account), labelText(label);
        // The deadline lives until the call returns, and its destruction then stops the watcher.
        CallDeadline deadline;
        GError* error = nullptr;
        gboolean stored = secret_password_store_sync(&tokenSchema(), SECRET_COLLECTION_DEFAULT,
            labelText.c_str(), value.c_str(), deadline.cancellable(), &error, "account", accountText.c_str(),
            nullptr);
        SecretError result = errorOf(error);
        // A failed store that left no GError is still reported as Refused, never as None.
        return stored ? SecretError::None : (result == SecretError::None ? SecretError::Refused : result);
    }

    SecretLookup read(std::string_view account) override
    {
        std::string accountText(account);
        CallDeadline deadline;
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(&tokenSchema(), deadline.cancellable(), &error, "account",
            accountText.c_str(), nullptr);
        // The error is checked before the result. A null result without an error means the store
        // answered but holds nothing.
        if (error)
            return {errorOf(error), {}};
        if (!found)
            return {SecretError::NotFound, {}};
        // The secret is copied into the std::string before libsecret's buffer is freed.
        SecretLookup lookup {SecretError::None, found};
        secret_password_free(found);
        return lookup;
    }

    SecretError remove(std::string_view account) override
    {
        std::string accountText(account);
        CallDeadline deadline;
        GError* error = nullptr;
        secret_password_clear_sync(&tokenSchema(), deadline.cancellable(), &error, "account", accountText.c_str(),
            nullptr);
        // The return value is ignored and only a GError counts as failure, so clearing an account
        // with nothing stored gives None.
        return errorOf(error);
    }
};

} // namespace

std::unique_ptr<SecretStore> openDesktopSecretStore()
{
    return std::make_unique<DesktopSecretStore>();
}

} // namespace platform::desktop

/*
 * Each fetch runs on its own thread, kept in m_workers until the destructor joins them all. A
 * thread does one GET, bounded in connect time, transfer time and body size, then posts `done` to
 * the UI thread with whether the exchange succeeded.
 */
#include "platform/present/gtk/PageFetcher.h"

#include "platform/net/HttpExchange.h"
#include "platform/ui/Messaging.h"

namespace platform::present::gtk {

PageFetcher::~PageFetcher()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_mutex);
        // The threads are taken out under the lock and joined after it is released.
        workers.swap(m_workers);
    }
    for (auto& worker : workers)
        worker.join();
}

void PageFetcher::fetch(std::string utf8Address, std::function<void(bool answered)> done)
{
    std::lock_guard lock(m_mutex);
    m_workers.emplace_back([address = std::move(utf8Address), done = std::move(done)] {
        net::HttpExchange exchange;
        exchange.open("GET", address);
        exchange.setLimits({ .connectTimeoutMs = 5000, .transferTimeoutMs = 15000, .maxBodyBytes = 1u << 20 });
        // False when the address cannot be opened or the transfer ends with an error.
        const bool answered = exchange.valid() && exchange.perform() == net::TransferError::None;
        // `done` never runs on the worker; it is queued for the UI thread.
        ui::postWork([done, answered] { done(answered); });
    });
}

} // namespace platform::present::gtk

#pragma once
// Plain HTTP GETs on worker threads, for pages nobody will see: asking the page engine would start
// its processes (about 100 MB) only to throw the page away.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::present::gtk {

class PageFetcher {
public:
    PageFetcher() = default;
    // Waits for the fetches still running (each is bounded in time).
    ~PageFetcher();
    PageFetcher(const PageFetcher&) = delete;
    PageFetcher& operator=(const PageFetcher&) = delete;

    // Fetches `utf8Address` and then queues `done` (with whether an answer came) for the UI thread.
    void fetch(std::string utf8Address, std::function<void(bool answered)> done);

private:
    std::mutex m_mutex;
    std::vector<std::thread> m_workers;
};

} // namespace platform::present::gtk

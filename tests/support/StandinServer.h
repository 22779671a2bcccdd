#pragma once
// Runs the stand-in services (standin/server.py) for the length of a test: started on a free loopback
// port with a fresh state folder, stopped and cleaned up when the object goes away.
#include <string>
#include <vector>

namespace testsupport {

class StandinServer {
public:
    // The access pair the stand-in issues at start for its first account (id "1000001").
    static constexpr const char* kAccessToken = "standin-access-token";
    static constexpr const char* kAccessSecret = "standin-access-secret";

    // Starts the server with `extraArguments` added to its command line (such as
    // {"--auto-approve", "123456"}) and waits up to 10 s for it to listen. running() tells the outcome.
    explicit StandinServer(const std::vector<std::string>& extraArguments = {});

    // Stops the server, waits for it to end and removes its folder.
    ~StandinServer();

    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // True once the server has reported its port.
    bool running() const { return m_port > 0; }

    // The port it listens on, 0 when it did not start.
    int port() const { return m_port; }

    // "http://127.0.0.1:N/": the API base of the microblog stand-in.
    std::string baseUrl() const;

    // The state folder the services write to ("microblog/state.json", "microblog/pictures/").
    std::string stateDir() const;

    // What the server wrote to standard error so far (handler faults, --verbose logs).
    std::string errorLog() const;

private:
    std::string m_folder;
    int m_port = 0;
};

} // namespace testsupport

#pragma once
// Proof that no other sign-in runs: held by the one running sign-in, released when it is dropped.
#include <atomic>

namespace box {

class SignInTicket {
public:
    // Takes `running` from false to true; an empty ticket (valid() false) when it was already true.
    explicit SignInTicket(std::atomic<bool>& running)
        : m_running(running.exchange(true) ? nullptr : &running)
    {
    }
    SignInTicket(SignInTicket&& other) noexcept : m_running(other.m_running) { other.m_running = nullptr; }
    SignInTicket& operator=(SignInTicket&&) = delete;
    SignInTicket(const SignInTicket&) = delete;
    SignInTicket& operator=(const SignInTicket&) = delete;
    ~SignInTicket()
    {
        if (m_running)
            m_running->store(false);
    }

    bool valid() const { return m_running != nullptr; }

private:
    std::atomic<bool>* m_running;
};

} // namespace box

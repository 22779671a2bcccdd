#pragma once
// Values numbered from 1 in the order first seen, so they fit a 32-bit property or message
// argument; numbers stay valid for the life of the process. Safe from any thread (internal).
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::ui {

template<typename T>
class InternTable {
public:
    // The number of `value`, giving it the next one when it is new.
    std::int32_t intern(const T& value)
    {
        std::lock_guard lock(m_mutex);
        auto found = std::find(m_values.begin(), m_values.end(), value);
        if (found == m_values.end())
            found = m_values.insert(m_values.end(), value);
        return static_cast<std::int32_t>(found - m_values.begin()) + 1;
    }

    // The value numbered `number`; nullopt for 0 or a number never given.
    std::optional<T> find(std::int64_t number) const
    {
        std::lock_guard lock(m_mutex);
        if (number <= 0 || static_cast<std::uint64_t>(number) > m_values.size())
            return std::nullopt;
        return m_values[static_cast<std::size_t>(number) - 1];
    }

private:
    mutable std::mutex m_mutex;
    std::vector<T> m_values;
};

} // namespace platform::ui

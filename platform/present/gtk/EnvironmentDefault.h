#pragma once
// An environment variable set for the toolkit's start only, unless the user set it: removed again
// when this goes away, so programs started later do not inherit the program's choice.
#include <glib.h>

namespace platform::present::gtk {

class EnvironmentDefault {
public:
    EnvironmentDefault(const char* name, const char* value) : m_name(name), m_applied(g_getenv(name) == nullptr)
    {
        if (m_applied)
            g_setenv(name, value, TRUE);
    }
    ~EnvironmentDefault()
    {
        if (m_applied)
            g_unsetenv(m_name);
    }
    EnvironmentDefault(const EnvironmentDefault&) = delete;
    EnvironmentDefault& operator=(const EnvironmentDefault&) = delete;

    // True when the user had not set the variable, so this value is in force.
    bool applied() const { return m_applied; }

private:
    const char* m_name;
    bool m_applied;
};

} // namespace platform::present::gtk

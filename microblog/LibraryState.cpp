#include "microblog/LibraryState.h"

#include <mutex>

namespace microblog {
namespace {

struct SharedNames {
    std::mutex mutex;
    base::Text fileParamNames {"pic,file,image"};
};

SharedNames& shared()
{
    static SharedNames names;
    return names;
}

// Per thread: the sign-in worker and the polling timer share one client, and each must read its own reason.
thread_local base::Text t_lastError;

} // namespace

base::Text fileParamNames()
{
    std::lock_guard lock(shared().mutex);
    return shared().fileParamNames;
}

void setFileParamNames(const base::Text& names)
{
    std::lock_guard lock(shared().mutex);
    shared().fileParamNames = names;
}

bool isFileParam(const base::Text& name)
{
    // Asked for every entry of every request: read the list in place rather than copy it.
    std::lock_guard lock(shared().mutex);
    const base::Text& names = shared().fileParamNames;
    std::size_t start = 0;
    while (start < names.size()) {
        const std::size_t comma = names.find(',', start);
        const std::size_t end = comma == base::Text::npos ? names.size() : comma;
        if (names.compare(start, end - start, name) == 0)
            return true;
        if (comma == base::Text::npos)
            break;
        start = comma + 1;
    }
    return false;
}

base::Text lastError()
{
    return t_lastError;
}

void setLastError(const base::Text& message)
{
    t_lastError = message;
}

} // namespace microblog

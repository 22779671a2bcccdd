#include "platform/gfx/ImageTable.h"

#include <mutex>
#include <unordered_map>

namespace platform::gfx {

namespace {

// Workers may decode pictures (an account picture, a download) while the UI thread draws.
struct Table {
    std::mutex mutex;
    std::unordered_map<ImageHandle, Image> images;
    ImageHandle last { 0 };
};

Table& table()
{
    static Table instance;
    return instance;
}

} // namespace

ImageHandle ImageTable::add(Image image)
{
    if (image.isNull())
        return 0;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    if (t.last == INT32_MAX)
        return 0;
    t.images.emplace(++t.last, std::move(image));
    return t.last;
}

Image ImageTable::find(ImageHandle handle)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto found = t.images.find(handle);
    return found == t.images.end() ? Image {} : found->second;
}

bool ImageTable::remove(ImageHandle handle)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    return t.images.erase(handle) > 0;
}

int ImageTable::size()
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    return static_cast<int>(t.images.size());
}

} // namespace platform::gfx

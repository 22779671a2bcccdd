#include "platform/gfx/ImageTable.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform::gfx {

namespace {

// A deferred picture is decoded outside the table's lock (decoding takes a while and may call back
// into code that adds images), once, by whichever thread looks first.
struct Entry {
    explicit Entry(Image ready) : image(std::move(ready)) { }
    explicit Entry(std::function<Image()> later) : decode(std::move(later)) { }

    Image image;
    std::function<Image()> decode; // empty once there is nothing left to decode
    std::once_flag once;
};

// Workers may decode pictures (an account picture, a download) while the UI thread draws.
struct Table {
    std::mutex mutex;
    std::unordered_map<ImageHandle, std::shared_ptr<Entry>> images;
    ImageHandle last { 0 };
};

Table& table()
{
    static Table instance;
    return instance;
}

ImageHandle keep(std::shared_ptr<Entry> entry)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    if (t.last == INT32_MAX)
        return 0;
    t.images.emplace(++t.last, std::move(entry));
    return t.last;
}

std::shared_ptr<Entry> entryOf(ImageHandle handle)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto found = t.images.find(handle);
    return found == t.images.end() ? nullptr : found->second;
}

} // namespace

ImageHandle ImageTable::add(Image image)
{
    if (image.isNull())
        return 0;
    return keep(std::make_shared<Entry>(std::move(image)));
}

ImageHandle ImageTable::addDeferred(std::function<Image()> decode)
{
    if (!decode)
        return 0;
    return keep(std::make_shared<Entry>(std::move(decode)));
}

Image ImageTable::find(ImageHandle handle)
{
    const std::shared_ptr<Entry> entry = entryOf(handle);
    if (!entry)
        return {};
    std::call_once(entry->once, [&entry] {
        if (!entry->decode)
            return;
        entry->image = entry->decode();
        entry->decode = nullptr; // what it captured (a source of bytes) is not needed again
    });
    return entry->image;
}

bool ImageTable::remove(ImageHandle handle)
{
    std::shared_ptr<Entry> gone;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto found = t.images.find(handle);
    if (found == t.images.end())
        return false;
    gone = std::move(found->second); // freed after the lock is let go
    t.images.erase(found);
    return true;
}

int ImageTable::size()
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    return static_cast<int>(t.images.size());
}

} // namespace platform::gfx

#include "platform/gfx/ImageTable.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace platform::gfx {

namespace {

// A deferred picture is decoded outside the table's lock (decoding takes a while and may call back
// into code that adds images), by whichever thread looks first while it is not decoded; the others
// wait for that decoding under the entry's own lock.
struct Entry {
    explicit Entry(Image ready) : image(std::move(ready)) { }
    explicit Entry(std::function<Image()> later) : decode(std::move(later)) { }

    const std::function<Image()> decode; // empty for a picture kept as it was given
    std::mutex mutex; // guards the two below
    Image image;
    bool decoded { false };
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
    std::lock_guard lock(entry->mutex);
    if (entry->decode && !entry->decoded) {
        entry->image = entry->decode();
        entry->decoded = true;
    }
    return entry->image;
}

void ImageTable::releaseDecoded(ImageHandle handle)
{
    const std::shared_ptr<Entry> entry = entryOf(handle);
    if (!entry || !entry->decode)
        return;
    Image gone; // freed after the lock is let go
    std::lock_guard lock(entry->mutex);
    gone = std::exchange(entry->image, Image {});
    entry->decoded = false;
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

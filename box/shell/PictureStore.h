#pragma once
// The pictures the shell gives its windows, by file name, owned here (controls only borrow them)
// until the store goes away. A picture is decoded when it is first drawn, not when it is handed
// out: most windows start hidden and many are never shown.
#include "platform/gfx/ImageTable.h"

#include "base/Text.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace box {

using platform::gfx::ImageHandle;

// Where picture bytes come from: the file name in, the encoded bytes out (empty when absent).
using PictureSource = std::function<base::ByteSet(std::string_view fileName)>;

// The pictures built into the program.
base::ByteSet builtInPictureBytes(std::string_view fileName);

class PictureStore {
public:
    explicit PictureStore(PictureSource source = builtInPictureBytes) : m_source(std::move(source)) { }
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The picture of the box called `fileName` (such as "mainbar_back.png"), the same handle each
    // time; 0 when it is missing or is no picture file, so its control simply shows no picture. A
    // picture file that does not decode shows nothing either.
    ImageHandle picture(std::string_view fileName);
    // The encoded bytes of that file, not decoded or kept; empty when it is missing.
    base::ByteSet bytes(std::string_view fileName) const { return m_source(fileName); }

private:
    PictureSource m_source;
    std::map<std::string, ImageHandle, std::less<>> m_pictures;
};

} // namespace box

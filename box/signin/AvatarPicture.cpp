/*
 * Decides which bytes become the avatar. The service's placeholder is swapped for the default
 * picture, and any download too large in bytes or in pixels on either side is refused.
 */
#include "box/signin/AvatarPicture.h"

#include "platform/gfx/Image.h"

#include <algorithm>
#include <string_view>

namespace box {

bool isPlaceholderAvatar(const base::ByteSet& bytes)
{
    auto text = base::asView(bytes);
    return text.substr(0, text.find('\0')) == "GIF89a2";
}

base::ByteSet chooseAvatar(base::ByteSet downloaded, const base::ByteSet& defaultPicture)
{
    if (isPlaceholderAvatar(downloaded))
        return defaultPicture;
    // The byte limit is checked before decoding, so an oversized body is never decoded.
    if (downloaded.size() > kMaxAvatarBytes)
        return {};
    auto picture = platform::gfx::Image::decode(downloaded);
    if (picture.isNull() || std::max(picture.width(), picture.height()) > kMaxAvatarSide)
        return {};
    return downloaded;
}

} // namespace box

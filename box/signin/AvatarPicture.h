#pragma once
// The account picture shown over the bar's user button.
#include "base/Text.h"

#include <cstddef>

namespace box {

// Larger downloads are not taken for an account picture (the service's are a few kilobytes).
inline constexpr std::size_t kMaxAvatarBytes = 1024 * 1024;
// Nor are pictures larger than this on either side.
inline constexpr int kMaxAvatarSide = 1024;

// Whether `bytes`, read as text up to the first zero byte, are "GIF89a2": the service's stand-in
// picture for accounts without one (a GIF 50 pixels wide).
bool isPlaceholderAvatar(const base::ByteSet& bytes);

// The picture to show for `downloaded`: `defaultPicture` for the service's placeholder, `downloaded`
// when it is a picture of sensible size, else nothing (the avatar then shows the empty picture,
// as for a failed download).
base::ByteSet chooseAvatar(base::ByteSet downloaded, const base::ByteSet& defaultPicture);

} // namespace box

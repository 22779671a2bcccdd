#pragma once
// Pictures between our surfaces and the toolkit's pixel buffers.
#include "platform/gfx/Surface.h"

#include <memory>

typedef struct _GdkPixbuf GdkPixbuf;

namespace platform::present::gtk {

struct PixbufRelease {
    void operator()(GdkPixbuf* pixbuf) const;
};
using PixbufPointer = std::unique_ptr<GdkPixbuf, PixbufRelease>;

// A straight-alpha RGBA copy of `picture`; null for an empty surface.
PixbufPointer pixbufFromSurface(const gfx::Surface& picture);
// A surface copy of `pixbuf` (8 bits per sample, RGB or RGBA); empty for null.
gfx::Surface surfaceFromPixbuf(GdkPixbuf* pixbuf);

} // namespace platform::present::gtk

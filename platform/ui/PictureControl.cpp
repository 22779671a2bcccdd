// The Picture class: shows an image centred, and plays an animated one on the UI clock.
#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

namespace platform::ui {

namespace {

// Marks the animation timer; it is always started and stopped with internal set to true, and
// TimerQueue matches on that flag, so a caller's own timer with id 1 on the same window is never
// touched.
constexpr std::uintptr_t kFrameTimer = 1;
// Animations that give no delay (or an absurdly short one) play at a steady pace.
constexpr int kDefaultDelayMs = 100;
// delayOf clamps to these: a frame reporting 5 ms plays at 20 ms, and a frame reporting 0 or less
// plays at 100 ms.
constexpr int kShortestDelayMs = 20;

// Per-window data of a Picture, reached through controlData: frame indexes the image's frames, and
// animate decides whether scheduleNextFrame keeps a frame timer running.
struct PictureState : ControlData {
    gfx::Image image;
    int frame { 0 };
    bool animate { true };
};

// How long the current frame stays on screen, in milliseconds.
int delayOf(const PictureState& state)
{
    const int delay = state.image.frameDelayMs(state.frame);
    return delay <= 0 ? kDefaultDelayMs : std::max(delay, kShortestDelayMs);
}

void scheduleNextFrame(Window picture, PictureState& state)
{
    WindowManager* manager = currentManager();
    if (!manager)
        return;
    // Stopping first means that turning animation off or loading a still image leaves no timer
    // behind.
    manager->timers().stop(picture, kFrameTimer, true);
    // An image with fewer than two frames has nothing to advance to.
    if (!state.animate || state.image.frameCount() < 2)
        return;
    // Each tick arms a fresh timer instead of leaving one periodic, so every frame can carry its
    // own delay.
    manager->timers().start(picture, kFrameTimer, true, static_cast<unsigned>(delayOf(state)), manager->now(),
        [](Window window, Message, std::uintptr_t, std::uint32_t) {
            // The callback captures nothing, so it finds the window again by handle; if the window
            // is gone, the chain of ticks simply ends.
            WindowObject* object = findWindow(window);
            WindowManager* current = currentManager();
            if (!object || !current)
                return;
            // An animation nobody sees stops; its next paint starts it again.
            if (!current->isVisible(*object)) {
                // The WM_PAINT case restarts the timer when it finds none.
                current->timers().stop(window, kFrameTimer, true);
                return;
            }
            PictureState& state = controlData<PictureState>(*object);
            // Wraps to the first frame after the last: with 4 frames, frame 3 becomes 0. The max
            // keeps the modulo from dividing by zero if the frame count reads as 0.
            state.frame = (state.frame + 1) % std::max(state.image.frameCount(), 1);
            invalidateRect(window, nullptr, true);
            scheduleNextFrame(window, state);
        });
}

void paint(Window picture, const PictureState& state, const Canvas& canvas)
{
    CanvasPainter painter(canvas);
    const gfx::Surface& frame = state.image.frame(state.frame);
    if (!painter.isReady() || frame.isEmpty())
        return;
    const Rect client = getClientRect(picture);
    // Larger pictures shrink to fit, keeping their shape; smaller ones keep their size.
    const double scale = std::min({ 1.0, static_cast<double>(client.width()) / frame.width(), static_cast<double>(client.height()) / frame.height() });
    // A 200x100 frame in a 100x100 client gives scale min(1, 0.5, 1) = 0.5, so it is drawn as
    // 100x50 with 25 pixels above and below.
    const double width = frame.width() * scale;
    const double height = frame.height() * scale;
    // A frame that fits is drawn directly at integer coordinates, without the copy and stretched
    // draw of the path below.
    if (scale == 1.0) {
        painter.painter().drawSurface(frame, { (client.width() - frame.width()) / 2, (client.height() - frame.height()) / 2 });
        return;
    }
    const gfx::RectF dest((client.width() - width) / 2, (client.height() - height) / 2, width, height);
    // The scaled path wraps a clone of the frame in an image so drawImage can stretch it into
    // dest.
    painter.painter().drawImage(gfx::Image::fromSurface(frame.clone()), dest);
}

} // namespace

LResult pictureProcedure(Window picture, Message message, WParam wParam, LParam lParam)
{
    WindowObject* object = findWindow(picture);
    if (!object)
        return 0;
    PictureState& state = controlData<PictureState>(*object);
    switch (message) {
    case PCM_SETIMAGE:
        // A nonzero lParam points to the image to show, and zero clears the picture.
        state.image = lParam ? *reinterpret_cast<const gfx::Image*>(lParam) : gfx::Image {};
        // The frame restarts at 0 because the old index may lie beyond the new image's frame
        // count.
        state.frame = 0;
        scheduleNextFrame(picture, state);
        invalidateRect(picture, nullptr, true);
        return 1;
    case PCM_SETANIMATE:
        // Any nonzero wParam turns animation on; scheduleNextFrame then starts or stops the timer
        // to match.
        state.animate = wParam != 0;
        scheduleNextFrame(picture, state);
        return 1;
    case PCM_GETFRAME:
        return state.frame;
    case WM_NCHITTEST:
        // Mouse input passes through to whatever lies beneath the picture.
        return HTTRANSPARENT;
    case WM_ERASEBKGND:
        return eraseWithControlColour(picture, WM_CTLCOLORSTATIC, wParam, kNoColour);
    case WM_PAINT: {
        PaintScope scope(picture);
        paint(picture, state, scope.canvas());
        // A paint means the picture is seen again, so an animation that stopped while hidden
        // resumes here. A timer that is already running is left alone, so repaints do not restart
        // the current frame's wait.
        if (WindowManager* manager = currentManager(); manager && !manager->timers().contains(picture, kFrameTimer, true))
            scheduleNextFrame(picture, state);
        return 0;
    }
    default:
        return defWindowProcedure(picture, message, wParam, lParam);
    }
}

} // namespace platform::ui

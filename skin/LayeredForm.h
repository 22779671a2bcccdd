#pragma once
// Composition of a layered form from its typed children, the blinking text cursor, and the
// procedures its children run.
#include "platform/gfx/Painter.h"
#include "platform/gfx/Surface.h"
#include "skin/ControlModule.h"

namespace skin {

// Caret timer of a layered form: id and period.
constexpr std::uintptr_t kCaretTimerId = 64;
constexpr unsigned kCaretPeriodMs = 500;
constexpr int kCaretHeight = 12;

enum class ComposeMode { Present, ReturnPicture };

// The one set of focus state of all layered forms (UI thread only).
struct LayeredFocus {
    Window focusedForm;  // the form whose edit has the keyboard focus
    Window focusedEdit;  // that edit
    platform::gfx::Surface savedComposite; // the last picture composed for focusedForm
    Window savedForm;    // the form savedComposite shows, kept after the focus leaves it
    bool caretVisible { false };
};
LayeredFocus& layeredFocus();

// Builds the form's picture from scratch: back picture stretched over the form, then every typed
// child in sibling order. Present shows it (without the caret) and returns an empty surface; a
// hidden form is left alone then, as it is composed when shown. ReturnPicture hands it back.
platform::gfx::Surface ComposeForm(Window form, ComposeMode mode);
// Draws one typed child at its place in the form.
void PaintChild(Window form, Window child, platform::gfx::Painter& painter);
// Shows `picture` as the form's look, with the focused edit's caret line when `caretVisible`.
void PresentLayered(Window form, const platform::gfx::Surface& picture, bool caretVisible);
// The 1 x 12 black caret line where the edit's caret falls in the text the form drew (at the
// edit's caret position plus 5 when the edit has no font, so no text was drawn).
void DrawCaret(Window form, Window edit, platform::gfx::Painter& painter);
// Timer 64: flips the caret of the focused form and re-presents its last picture.
void CaretTimerProc(Window window, Message message, std::uintptr_t id, std::uint32_t tick);

// Installed on a layered form: composes it when it is shown and lets its picture go when it is
// hidden, so only shown forms hold pixels; frees its own images when it goes away.
LResult FormProc(Window window, Message message, WParam wParam, LParam lParam);
// A button on a layered form: mouse and enable messages set its draw state and recompose the form.
LResult LayeredButtonProc(Window window, Message message, WParam wParam, LParam lParam);
// An edit on a layered form: focus and text changes recompose the form and track the caret.
LResult LayeredEditProc(Window window, Message message, WParam wParam, LParam lParam);

} // namespace skin

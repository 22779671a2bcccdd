#pragma once
// A page-engine view over a web-view control. The engine lives in a module loaded on first use
// (WebEngineLoader): linking it into the program would cost every start about 150 ms.
#include "platform/ui/Types.h"

#include <functional>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace platform::present::gtk {

class WebEngineView {
public:
    // Hands an engine event (WVN_* with the address or status text, UTF-8) to the application;
    // true when it cancelled the event.
    using Report = std::function<bool(int code, const std::string& utf8Value)>;

    virtual ~WebEngineView() = default;
    // Moves and sizes the view (container coordinates) and shows or hides it.
    virtual void place(const ui::Rect& rect, bool visible) = 0;
    virtual void navigate(const std::string& utf8Address) = 0;
    virtual void goBack() = 0;
    // The fixed-position container the view sits in.
    virtual GtkWidget* container() const = 0;
};

} // namespace platform::present::gtk

// The module's one entry point: a new view inside `container` reporting through `report`; the
// caller owns it (the loader wraps it at once).
extern "C" platform::present::gtk::WebEngineView* nimdeskCreateWebEngineView(GtkWidget* container,
    platform::present::gtk::WebEngineView::Report report);

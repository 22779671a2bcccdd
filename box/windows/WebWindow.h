#pragma once
// An in-app web window (PlayerWindow, BrowseWindow, GameWindow, MicroblogWindow): a page, the
// loading picture shown until the page has loaded, and one button. Opened centred at the size
// its caller asks for; fades out when closed.
#include "box/catalogue/CatalogueEntry.h"
#include "box/windows/BoxWindow.h"

namespace box {

enum class WebWindowKind { Player, Browse, Game, Microblog };

class WebWindow final : public BoxWindow {
public:
    WebWindow(BoxShell& shell, const WindowTemplate& layout, WebWindowKind kind);


    WebWindowKind kind() const { return m_kind; }
    // Shows the window centred on the screen at width x height with `title` and starts loading
    // `address` (UTF-8) behind the loading picture. `maximise` is honoured except by the player.
    void open(int width, int height, const std::string& address, const base::Text& title, bool maximise);

private:
    void created() override;
    void clicked(std::string_view control) override;
    void moved() override;
    Handled onSize(WParam type, platform::ui::Size client) override;
    Handled onNotify(const platform::ui::NotifyHeader& header, LParam record) override;
    Handled onClose() override;

    // Returns whether the page engine's request is cancelled.
    bool pageEvent(int code, const base::Text& text);
    bool newWindowRequested();
    void fitViewToWindow();
    void fadeOut();
    bool keepsStatusText() const { return m_kind != WebWindowKind::Player; }

    WebWindowKind m_kind;
};

// Hides what a shortcut of that group covers, slides the bar off (1 pixel left) unless pinned or
// music, and loads the group's web window afresh; returns it (null for links opened in the browser).
WebWindow* PrepareWebWindow(BoxShell& shell, WebGroup group);

// The window's open() on the loaded web window of that name; false when it is not loaded.
bool OpenInWebWindow(BoxShell& shell, std::string_view window, int width, int height, const std::string& address,
    const base::Text& title, bool maximise);

} // namespace box

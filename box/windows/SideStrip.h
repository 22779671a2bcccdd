#pragma once
// A strip beside the bar: the account strip and card hang 20 below the bar's top, the settings
// strip sits flush with the bar's bottom. Placed when loaded; the bar moves the account ones along.
#include "box/windows/BoxWindow.h"

namespace box {

class SideStrip final : public BoxWindow {
public:
    enum class Edge { NearTop, Bottom };
    SideStrip(BoxShell& shell, const WindowTemplate& layout, Edge edge);

private:
    void created() override;

    Edge m_edge;
};

} // namespace box

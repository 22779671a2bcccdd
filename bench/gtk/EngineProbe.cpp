// Prints how many page-engine processes run below this one: after a web view that is never shown
// navigated (served by a plain request), then after the same view is shown.
//   gtk_engine_probe ADDRESS
#include "platform/present/gtk/GtkPresenter.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace gtk = platform::present::gtk;
namespace ui = platform::ui;

namespace {

// Descendants of this process whose command name starts with "WebKit".
int engineProcesses()
{
    std::map<int, int> parentOf;
    std::map<int, std::string> nameOf;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state;
        int parent = 0;
        rest >> state >> parent;
        parentOf[std::stoi(pid)] = parent;
        nameOf[std::stoi(pid)] = line.substr(open + 1, close - open - 1);
    }
    int count = 0;
    for (const auto& [pid, name] : nameOf) {
        if (name.rfind("WebKit", 0) != 0)
            continue;
        for (int up = parentOf[pid]; up > 1; up = parentOf[up]) {
            if (up == ::getpid()) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !gtk::GtkPresenter::openDisplay()) {
        std::fprintf(stderr, "usage: gtk_engine_probe ADDRESS (needs a display)\n");
        return 2;
    }
    gtk::GtkPresenter presenter;
    ui::Desktop desktop(presenter);
    const ui::Window window = ui::createWindow(ui::WS_EX_TOOLWINDOW, ui::kFrameClass, "", ui::WS_POPUP, 100, 100, 400, 300);
    const ui::Window view = ui::createWindow(0, ui::kWebViewClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 0, 0, 400, 300, window, 1);
    const base::Text address = argv[1];
    ui::sendMessage(view, ui::WVM_NAVIGATE, 0, reinterpret_cast<ui::LParam>(&address));
    presenter.runFor(1500);
    std::printf("engine processes while unseen: %d\n", engineProcesses());
    ui::showWindow(window, ui::SW_SHOW);
    presenter.runFor(3000);
    std::printf("engine processes once shown: %d\n", engineProcesses());
    return 0;
}

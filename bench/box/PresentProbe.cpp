// Times windows reaching the screen, as the X server sees them, for the box's run script:
//   box_present_probe start (--role ROLE | --own-window) [--timeout-ms N] -- PROGRAM [ARGS...]
//     starts PROGRAM, prints when its window (by X role, or the first one it maps) was mapped and
//     first drawn, in ms from the start, then ends PROGRAM.
//   box_present_probe wait (--role ROLE | --pid PID) [--timeout-ms N]
//     returns once a window with that role, or of that process, is shown.
//   box_present_probe hover --bar ROLE --button X,Y --rest X,Y --panel ROLE [--rounds N]
//     moves the pointer from the rest point onto the button (both inside the bar) and prints, per
//     round, the ms from the move until the panel was mapped and first drawn.
//   box_present_probe settle (--role ROLE | --own-window) [--quiet-ms N] [--timeout-ms N]
//       (--bar ROLE --click X,Y | -- PROGRAM [ARGS...])
//     clicks at X,Y inside the bar, or starts PROGRAM, and prints when the window was mapped and
//     when its last drawing before a quiet time (default 1000 ms) happened, in ms from the click or
//     start (and the latter as wall-clock ms): the window's content has settled, e.g. a page has
//     loaded and been drawn.
//   box_present_probe point --at X,Y [--bar ROLE]
//     moves the pointer to X,Y on the screen, or inside the shown window with that role.
// Exit status 0 when everything asked for was seen in time, 1 when not, 2 on bad usage.
#include "XWatch.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using bench::Clock;

namespace {

struct Options {
    std::string mode;
    std::map<std::string, std::string> values;
    std::vector<char*> program;
};

Options parse(int argc, char** argv)
{
    Options options;
    if (argc > 1)
        options.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            options.program.assign(argv + i + 1, argv + argc);
            break;
        }
        if (std::strcmp(argv[i], "--own-window") == 0)
            options.values["own-window"] = "1";
        else if (i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0)
            options.values[argv[i] + 2] = argv[i + 1], ++i;
    }
    options.program.push_back(nullptr);
    // Numbers are read with std::stoi later; anything else is bad usage, not a crash.
    for (const char* number : { "timeout-ms", "quiet-ms", "rounds", "pid" }) {
        const auto found = options.values.find(number);
        if (found != options.values.end()
            && (found->second.empty() || found->second.size() > 9
                || found->second.find_first_not_of("0123456789") != std::string::npos))
            options.mode.clear();
    }
    return options;
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

Clock::time_point deadlineFrom(const Options& options, int defaultMs)
{
    const auto found = options.values.find("timeout-ms");
    return Clock::now() + std::chrono::milliseconds(found == options.values.end() ? defaultMs : std::stoi(found->second));
}

// The wall-clock time (ms since the epoch) of a steady-clock instant, to compare with times that
// other programs print.
long long wallMs(Clock::time_point when)
{
    timespec wall {};
    clock_gettime(CLOCK_REALTIME, &wall);
    const double nowMs = static_cast<double>(wall.tv_sec) * 1000 + static_cast<double>(wall.tv_nsec) / 1e6;
    return static_cast<long long>(nowMs - msBetween(when, Clock::now()));
}

bool parsePoint(const Options& options, const char* name, int& x, int& y)
{
    const auto found = options.values.find(name);
    return found != options.values.end() && std::sscanf(found->second.c_str(), "%d,%d", &x, &y) == 2;
}

std::function<bool(Window)> withRole(const bench::XWatch& watch, const std::string& role)
{
    return [&watch, role](Window window) { return watch.roleOf(window) == role; };
}

// Ends the started program and everything it started (it leads its own process group).
void endProgram(pid_t pid)
{
    kill(-pid, SIGTERM);
    for (int waited = 0; waited < 150; ++waited) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            kill(-pid, SIGKILL);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts the program named after "--" as the leader of its own process group; -1 when it cannot.
pid_t launch(const Options& options)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(options.program[0], options.program.data());
        _exit(127);
    }
    if (pid > 0)
        setpgid(pid, pid);
    return pid;
}

// The window to watch: the one with the role asked for, or the first one the started program maps.
std::optional<std::function<bool(Window)>> watchedWindow(const Options& options, const bench::XWatch& watch,
    const pid_t& started)
{
    const auto role = options.values.find("role");
    const bool ownWindow = options.values.count("own-window") > 0;
    if ((role == options.values.end()) == !ownWindow)
        return std::nullopt;
    if (ownWindow)
        return [&watch, &started](Window window) { return watch.pidOf(window) == started; };
    return withRole(watch, role->second);
}

int start(const Options& options)
{
    bench::XWatch watch;
    pid_t pid = -1;
    const auto matches = watchedWindow(options, watch, pid);
    if (options.program.size() < 2 || !matches)
        return 2;
    if (!watch.valid()) {
        std::fprintf(stderr, "box_present_probe: no display with the damage extension\n");
        return 1;
    }
    const auto started = Clock::now();
    pid = launch(options);
    if (pid < 0)
        return 1;
    const auto shown = watch.awaitPresented(*matches, deadlineFrom(options, 15000));
    endProgram(pid);
    std::printf("started wall ms: %lld\n", wallMs(started));
    if (!shown)
        return 1;
    std::printf("mapped ms: %.1f\ndrawn ms: %.1f\n", msBetween(started, shown->mapped), msBetween(started, shown->drawn));
    return 0;
}

int settle(const Options& options)
{
    bench::XWatch watch;
    pid_t pid = -1;
    const auto matches = watchedWindow(options, watch, pid);
    const auto bar = options.values.find("bar");
    int clickX = 0, clickY = 0;
    const bool clicking = bar != options.values.end() && parsePoint(options, "click", clickX, clickY);
    if (!matches || clicking == (options.program.size() > 1))
        return 2;
    if (!watch.valid())
        return 1;
    const int quietMs = options.values.count("quiet-ms") ? std::stoi(options.values.at("quiet-ms")) : 1000;
    auto begun = Clock::now();
    if (clicking) {
        const auto barWindow = watch.findShown(withRole(watch, bar->second));
        if (!barWindow)
            return 1;
        const auto [left, top] = watch.originOf(*barWindow);
        watch.movePointer(left + clickX, top + clickY);
        begun = Clock::now();
        watch.click();
    } else if ((pid = launch(options)) < 0) {
        return 1;
    }
    const auto shown = watch.awaitPresented(*matches, deadlineFrom(options, 5000), false);
    const auto settled = shown
        ? watch.awaitSettled(shown->window, std::chrono::milliseconds(quietMs), Clock::now() + std::chrono::seconds(20))
        : std::nullopt;
    if (pid > 0)
        endProgram(pid);
    if (!settled)
        return 1;
    std::printf("mapped ms: %.1f\nsettled ms: %.1f\nsettled wall ms: %lld\n", msBetween(begun, shown->mapped),
        msBetween(begun, *settled), wallMs(*settled));
    return 0;
}

int awaitShown(const Options& options)
{
    const auto role = options.values.find("role"), pid = options.values.find("pid");
    if ((role == options.values.end()) == (pid == options.values.end()))
        return 2;
    bench::XWatch watch;
    if (!watch.valid())
        return 1;
    const auto matches = role != options.values.end()
        ? withRole(watch, role->second)
        : [&watch, owner = std::stoi(pid->second)](Window window) { return watch.pidOf(window) == owner; };
    if (watch.findShown(matches))
        return 0;
    return watch.awaitPresented(matches, deadlineFrom(options, 15000), false) ? 0 : 1;
}

int hover(const Options& options)
{
    int buttonX = 0, buttonY = 0, restX = 0, restY = 0;
    const auto bar = options.values.find("bar"), panel = options.values.find("panel");
    if (bar == options.values.end() || panel == options.values.end() || !parsePoint(options, "button", buttonX, buttonY)
        || !parsePoint(options, "rest", restX, restY))
        return 2;
    const int rounds = options.values.count("rounds") ? std::stoi(options.values.at("rounds")) : 7;
    bench::XWatch watch;
    const auto barWindow = watch.valid() ? watch.findShown(withRole(watch, bar->second)) : std::nullopt;
    if (!barWindow) {
        std::fprintf(stderr, "box_present_probe: no %s shown\n", bar->second.c_str());
        return 1;
    }
    const auto [left, top] = watch.originOf(*barWindow);
    for (int round = 0; round < rounds; ++round) {
        watch.movePointer(left + restX, top + restY);
        if (const auto open = watch.findShown(withRole(watch, panel->second))) {
            if (!watch.awaitHidden(*open, Clock::now() + std::chrono::seconds(3))) {
                std::fprintf(stderr, "box_present_probe: %s stays open with the pointer at rest\n", panel->second.c_str());
                return 1;
            }
        }
        // Let the box finish with the rest move before the timed one.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto moved = Clock::now();
        watch.movePointer(left + buttonX, top + buttonY);
        const auto shown = watch.awaitPresented(withRole(watch, panel->second), Clock::now() + std::chrono::seconds(3));
        if (!shown) {
            std::fprintf(stderr, "box_present_probe: no %s after the pointer moved onto the button\n", panel->second.c_str());
            return 1;
        }
        std::printf("hover round %d: mapped %.2f ms, drawn %.2f ms\n", round + 1, msBetween(moved, shown->mapped),
            msBetween(moved, shown->drawn));
    }
    watch.movePointer(left + restX, top + restY);
    return 0;
}

int point(const Options& options)
{
    int x = 0, y = 0;
    if (!parsePoint(options, "at", x, y))
        return 2;
    bench::XWatch watch;
    if (!watch.valid())
        return 1;
    if (const auto bar = options.values.find("bar"); bar != options.values.end()) {
        const auto window = watch.findShown(withRole(watch, bar->second));
        if (!window)
            return 1;
        const auto [left, top] = watch.originOf(*window);
        x += left, y += top;
    }
    watch.movePointer(x, y);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    int status = 2;
    if (options.mode == "start")
        status = start(options);
    else if (options.mode == "wait")
        status = awaitShown(options);
    else if (options.mode == "hover")
        status = hover(options);
    else if (options.mode == "settle")
        status = settle(options);
    else if (options.mode == "point")
        status = point(options);
    if (status == 2)
        std::fprintf(stderr, "usage: see the top of bench/box/PresentProbe.cpp\n");
    return status;
}

// A stand-in for an installed program: records each start in "<its name>-starts.txt" beside itself,
// then waits to be ended. It lets go of the starter's output at once, so a starter that collects
// its own children's output is never kept waiting.
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int main()
{
    int quiet = open("/dev/null", O_RDWR);
    for (int descriptor = 0; descriptor < 3; ++descriptor)
        dup2(quiet, descriptor);
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return 1;
    std::string path(buffer, static_cast<size_t>(length));
    if (FILE* log = std::fopen((path + "-starts.txt").c_str(), "a")) {
        std::fprintf(log, "%d\n", static_cast<int>(getpid()));
        std::fclose(log);
    }
    sleep(600);
    return 0;
}

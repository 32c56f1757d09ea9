/*
 * Runs an Xvfb server as a child process for as long as the object lives, and points the
 * environment at it so that windows open there. Input is sent by running xdotool against the
 * window's title.
 */
#include "tests/support/virtual_display.h"

#include "engine/input/window.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace Orvel {

VirtualDisplay::VirtualDisplay()
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("Could not make a pipe");
    const std::string writeEnd = std::to_string(ends[1]);
    server = fork();
    if (server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
               "-noreset", nullptr);
        _exit(EXIT_FAILURE);
    }
    // The parent's copy has to go: while it is open, the read below would never meet the end of
    // the pipe if the server failed to start.
    close(ends[1]);

    // The server picks a free number, and writes it on a line once it is ready.
    std::string display = ":";
    // "99" and a newline give ":99"; a pipe that ends without a digit leaves ":", which counts as
    // a failed start.
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';)
        display += digit;
    close(ends[0]);
    if (display == ":")
        throw std::runtime_error("Could not start Xvfb");
    setenv("DISPLAY", display.c_str(), true);
    setenv("SDL_VIDEODRIVER", "x11", true);
}

VirtualDisplay::~VirtualDisplay()
{
    // The window is a client of the server, so it closes while the server still runs.
    Window::Close();
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

void VirtualDisplay::Do(const std::string& command) const
{
    const std::string line =
        fmt::format("xdotool search --sync --onlyvisible --name {} {}", Window::Options().title, command);
    if (std::system(line.c_str()) != 0)
        throw std::runtime_error("This failed: " + line);
}

} // namespace Orvel

#pragma once

#include <string>

namespace Orvel {

/// An X server of its own, on which a window that is opened while this lives gets real mouse and key events.
class VirtualDisplay {
public:
    VirtualDisplay();
    /// Closes the window first.
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Runs an xdotool command, such as "mousemove --window %1 10 20 click 1", in which %1 is the game's window.
    void Do(const std::string& command) const;

private:
    int server = 0;
};

} // namespace Orvel

#pragma once

#include <string>

namespace Orvel {

/// Dims and blocks the screen, but for the target of the guide with this id. It ends any other guide.
struct FocusTutorialGuideMessage {
    std::string Id;
};

struct HideTutorialGuideMessage {};

/// Keeps the cover up between guides.
struct KeepDisplayTutorialGuideCoverMessage {
    bool IsKeepDisplay = false;
};

/// Whether the cover is being kept up, so that a script that takes it away for a while can put it back.
bool IsTutorialGuideCoverKept();

/// Types out a row of the tutorial's messages. The window answers with `TutorialMessageReadMessage` when the player
/// taps on; a row shown before it has gone answers no one.
struct ShowTutorialMessageWindowMessage {
    int MessageId = 0;
};

/// The player tapped on past the row that the message window showed.
struct TutorialMessageReadMessage {
    int MessageId = 0;
};

} // namespace Orvel

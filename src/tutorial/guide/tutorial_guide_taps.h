#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"

#include <string>

namespace Orvel {

/// Where the guides of a scene report the taps on their targets. A guide canvas whose focused target is tapped reports
/// its id here, and the tutorial's steps that wait for a guide hear it. The scene's tutorial overlay holds it.
class TutorialGuideTaps final : public Component {
public:
    /// The id of each guide whose target was tapped. That ends the guide, but the cover stays.
    Stream<std::string> OnTapped() const { return tapped; }
    void Report(const std::string& id) const { tapped.Publish(id); }

    /// The id of each guide whose target went away while it was focused, with the list or the screen that held it: no
    /// tap on it can come any more, and a step that waits for one must give up.
    Stream<std::string> OnLost() const { return lost; }
    void ReportLost(const std::string& id) const { lost.Publish(id); }

private:
    Subject<std::string> tapped;
    Subject<std::string> lost;
};

} // namespace Orvel

#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class TweenAnimation;
} // namespace Orvel

namespace Orvel::Guild {

/// One of the raid top's lists: only the list on show runs the tweens of its content.
class GuildRaidScrollTween final : public Component {
public:
    void OnWake() override;
    void SetActive(bool isActive);

private:
    Handle<EngineObject> tweenCotent;
    FIELDS(tweenCotent)

    std::vector<Handle<TweenAnimation>> tweenArray;
};

} // namespace Orvel::Guild

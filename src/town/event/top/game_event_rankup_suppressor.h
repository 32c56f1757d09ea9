#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class View;

/// Holds the rank-up pop-up back while the event top, a quest list or a battle's preparation is in front, so that a
/// rank earned in an event is shown once the player has left them.
class GameEventRankupSuppressor : public Component {
public:
    static constexpr std::string_view SuppressViewNames[] = {"TownGameEventTop", "TownGameEventQuestList",
                                                             "TownGameEventCorpsChoice"};

    /// Once, however often it is asked.
    void Suppress();
    /// Says so even when it held nothing back.
    void Unsuppress();
    void SuppressIfNeeds(const View* view);

    bool IsSuppress() const { return isSuppress; }

    void OnWake() override;

private:
    bool isSuppress = false;
};

} // namespace Orvel

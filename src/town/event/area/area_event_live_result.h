#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class GameEventLiveResult;
class GameEventLiveResultNextReward;
class GameEventLiveResultPointRewardToast;
struct GameEventAreaEventQuickStartResponse;
struct GameEventRaidInfo;

/// What an area battle won brings the event: the next rung of its point ladder, and the rungs that this battle reached,
/// announced while the result waits.
class AreaEventLiveResult final : public Component {
public:
    /// Without the quick start's answer (a battle answered otherwise) the ladder is read at the event's own total and
    /// nothing is announced.
    void Setup(const Ref<GameEventRaidInfo>& gameEvent, const Ref<GameEventAreaEventQuickStartResponse>& response);
    bool IsDone() const;
    void SkipAnimation();

private:
    Handle<GameEventLiveResult> liveResult;
    Handle<GameEventLiveResultNextReward> nextReward;
    Handle<GameEventLiveResultPointRewardToast> pointRewardToast;
    FIELDS(liveResult, nextReward, pointRewardToast)
};

} // namespace Orvel

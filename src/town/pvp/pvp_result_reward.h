#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/engine_object.h"

namespace Orvel {

class IPvpBattleResponse;
class PvpBattleResultRewardEffect;
class ScreenTransition;
struct PvpExBattleResult;

/// What a battle has brought, played over a blurred picture of the arena. It waits for a tap at each of its cues, and
/// ends with a `StoppedResultRewardScreenMessage`.
class PvpBattleResultReward final : public Component {
public:
    /// Also while it waits.
    bool IsPlaying() const;
    /// Before `Play`.
    void SetupForPvpEx(const PvpExBattleResult& result);
    void Play(const IPvpBattleResponse& response);
    /// The result detail button of the effect on show.
    Stream<> OnDetailTapped() const;

    void OnWake() override;

private:
    void ReleaseCapture();
    void Hide();

    Handle<Transform> blurTransform;
    Handle<PvpBattleResultRewardEffect> successEffect;
    Handle<PvpBattleResultRewardEffect> failedEffect;
    FIELDS(blurTransform, successEffect, failedEffect)

    Handle<ScreenTransition> screenTransition;
};

} // namespace Orvel

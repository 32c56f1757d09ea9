#pragma once

#include "engine/scene/component.h"
#include "network/apis/events/game_event_schedule.h"

namespace Orvel {

class CommonPushButton;
class UILocalizationText;
struct GameEventRaidInfo;

/// What the event top says about the selected raid's challenges: how many are left, the time until it opens, or its
/// state; the time to the next refill of a ranking event; and the button that buys more.
class GameEventTopRemainingChallenge : public Component {
public:
    void Setup(const Ref<GameEventRaidInfo>& raid);
    /// With `toastIfRemainingAddCount`, a purchase that cannot be made is told in a toast.
    void PushAddCountDialog(bool toastIfRemainingAddCount);

    const std::optional<GameEventCountdownZone>& CountdownZone() const { return countdownZone; }
    bool IsCountdownPeriod() const { return countdownZone.has_value(); }

    void OnWake() override;

private:
    void ShowCounts();
    void ShowCountdown();
    void ShowStatus(std::string_view key);
    void HideAll();

    Handle<EngineObject> soloCountRoot;
    Handle<EngineObject> multiCountRoot;
    Handle<EngineObject> challengeStatusRoot;
    Handle<EngineObject> balloonRoot;
    Handle<UILocalizationText> soloRemaingingChallengeCountText;
    Handle<UILocalizationText> multiRemaingingChallengeCountText;
    Handle<UILocalizationText> challengeStatusText;
    Handle<UILocalizationText> balloonText;
    Handle<CommonPushButton> addCountOfSoloRemainingChallengeButton;
    FIELDS(soloCountRoot, multiCountRoot, challengeStatusRoot, balloonRoot, soloRemaingingChallengeCountText,
           multiRemaingingChallengeCountText, challengeStatusText, balloonText, addCountOfSoloRemainingChallengeButton)

    Ref<GameEventRaidInfo> model;
    std::optional<GameEventCountdownZone> countdownZone;
};

} // namespace Orvel

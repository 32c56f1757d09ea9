#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class UILocalizationText;
struct GameEventRaidInfo;

/// How many challenges a raid has left, kept up to date, and the button that buys more when more can be bought.
class GameEventQuestChallengeCount final : public Component {
public:
    void Setup(const Ref<GameEventRaidInfo>& raid);
    /// With `toastIfRemainingAddCount`, a purchase that cannot be made is told in a toast.
    void PushAddCountDialog(bool toastIfRemainingAddCount);

    void OnWake() override;

private:
    void ShowCount();

    Handle<UILocalizationText> challengeCount;
    Handle<CommonPushButton> addCountButton;
    FIELDS(challengeCount, addCountButton)

    Ref<GameEventRaidInfo> model;
};

} // namespace Orvel

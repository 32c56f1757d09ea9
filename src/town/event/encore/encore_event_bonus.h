#pragma once

#include "base/json/fields.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class EncoreEventBonusInfo;
class GameEventDropBonusUp;
class UILocalizationText;
struct GameEventRaidInfo;

/// What the player's costumes and memorias add in an encore run: attack for both, and the drop of the event's items.
class EncoreEventBonus final : public Component {
public:
    void SetupBonus(const Ref<GameEventRaidInfo>& gameEvent, const Ref<EncoreEventBonusInfo>& bonus);
    void OnClickBonus();

    void OnWake() override;

private:
    Handle<UILocalizationText> costumeBonusText;
    Handle<UILocalizationText> memoriaBonusAttackPercentageText;
    Handle<GameEventDropBonusUp> memoriaDropBonusUp;
    Handle<CommonPushButton> bonusButton;
    std::string singleDropBonusLocalizationKey;
    std::string multiDropBonusLocalizationKey;
    FIELDS(costumeBonusText, memoriaBonusAttackPercentageText, memoriaDropBonusUp, bonusButton,
           singleDropBonusLocalizationKey, multiDropBonusLocalizationKey)

    Ref<EncoreEventBonusInfo> bonusInfo;
};

} // namespace Orvel

#pragma once

#include "engine/scene/component.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/item_type.h"
#include "network/apis/units/deck_elements.h"

namespace Orvel {

class CommonItemIcon;
class UILocalizationText;
struct MemoriaSkillEffectEventGainBonus;

/// How much more of one item an event's battles drop.
class GameEventDropBonusUp final : public Component {
public:
    struct Parameter {
        Orvel::ItemType ItemType{};
        int ItemId = 0;
        /// In percent.
        float BonusDropPercentage = 0;

        Parameter(Orvel::ItemType itemType, int itemId, float percentage);
        explicit Parameter(const MemoriaSkillEffectEventGainBonus& bonus);
    };

    void Setup(const Parameter& parameter);
    void SetBonusDropLocalization(std::string_view localizationKey);

private:
    Handle<CommonItemIcon> icon;
    Handle<UILocalizationText> bonusDropPercentageText;
    FIELDS(icon, bonusDropPercentageText)
};

/// What the memorias of the raid deck add in an event: more of its items from each battle, and more attack.
class GameEventDropBonusScroll final : public Component {
public:
    void InitializeMemoriaBonus(RaidType raidType, int raidId, const DeckMemoriaList& memorias, int deckNumber);

private:
    Handle<UILocalizationText> bonusAttackPercentageText;
    Handle<GameEventDropBonusUp> dropBonusUp;
    OptionalHandle<UILocalizationText> bonusRankingPointPercentageText;
    FIELDS(bonusAttackPercentageText, dropBonusUp, bonusRankingPointPercentageText)

    Rows<MemoriaSkillEffectData> memoriaBonusSkillEffects;
    bool hasMultipleBonus = false;
    std::vector<Handle<GameEventDropBonusUp>> dropBonusUpList;
};

} // namespace Orvel

#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/item_type.h"
#include "network/apis/units/deck_elements.h"

namespace Orvel {

class CommonItemIcon;
class Deck;
struct GameEventRaidInfo;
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

/// All that raises an event's battles: the style bonus of the owned costumes and the memoria part of the raid deck.
class GameEventBonusList final : public Component {
public:
    void Setup(const Ref<GameEventRaidInfo>& raid, const Ref<Deck>& raidDeck);

    void OnWake() override;

private:
    void InitializeMemoriaBonus();

    Handle<GameEventDropBonusScroll> dropBonusScroll;
    Handle<UILocalizationText> styleBonusValue;
    Color activeCostumeBonusColor{1, 0.42f, 0.62f, 1};
    Color inactiveCostumeBonusColor{0.6f, 0.6f, 0.6f, 1};
    FIELDS(dropBonusScroll, styleBonusValue, activeCostumeBonusColor, inactiveCostumeBonusColor)

    Ref<GameEventRaidInfo> gameEvent;
    Ref<Deck> deck;
};

} // namespace Orvel

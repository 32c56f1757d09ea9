/*
 * Shows what a deck's memoria add to an event: a drop bonus per item, the bonus on ranking points
 * and the attack bonus. GameEventBonusList holds the raid and the deck and hands them to the
 * scroll on Setup and again when a deck changes. The scroll learns from the raid's effects which
 * entries exist, and from the deck's effects how high each one is. Rates are fractions and become
 * percentages before they reach a text.
 */
#include "town/event/quests/game_event_drop_bonus.h"

#include "common/widgets/items/item_cells.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/game_event.h"
#include "masterdata/events/ranking_event.h"
#include "messages/unit_messages.h"
#include "network/apis/events/raid_info.h"
#include "network/models/deck/deck.h"
#include "network/models/raid_costume_bonus_model.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

GameEventDropBonusUp::Parameter::Parameter(Orvel::ItemType itemType, int itemId, float percentage)
    : ItemType(itemType), ItemId(itemId), BonusDropPercentage(percentage)
{
}

// The effect's value is a fraction: 0.25 becomes 25.
GameEventDropBonusUp::Parameter::Parameter(const MemoriaSkillEffectEventGainBonus& bonus)
    : Parameter(bonus.ItemType, bonus.ItemId, bonus.Value * 100)
{
}

void GameEventDropBonusUp::Setup(const Parameter& parameter)
{
    icon->Setup(parameter.ItemType, parameter.ItemId);
    bonusDropPercentageText->Set(parameter.BonusDropPercentage);
}

void GameEventDropBonusUp::SetBonusDropLocalization(std::string_view localizationKey)
{
    bonusDropPercentageText->SetLocalizationKey(localizationKey);
}

REGISTER_COMPONENT(GameEventDropBonusUp);

namespace {

bool HasEffect(const Rows<MemoriaSkillEffectData>& effects, MemoriaEffectType type)
{
    return std::ranges::any_of(effects, [&](const auto& effect) { return effect->EffectType == type; });
}

/// The item that a ranking event's running term gives points for.
std::optional<std::pair<ItemType, int>> RankingTermItem(int raidId)
{
    // Empty both when the id has no ranking row and when no term is running now.
    const auto ranking = Table<RaidRankingEventData>().FirstOrDefault(raidId);
    const auto term = ranking ? ranking->FindCurrentTerm() : nullptr;
    if (!term)
        return std::nullopt;
    return std::pair{term->ItemType, term->EventItemId};
}

} // namespace

void GameEventDropBonusScroll::InitializeMemoriaBonus(RaidType raidType, int raidId, const DeckMemoriaList& memorias,
                                                      int deckNumber)
{
    // Asked for by raid alone, without the deck: if the raid has no bonus effects the whole scroll
    // hides, whatever the deck holds.
    memoriaBonusSkillEffects = MemoriaBonusSkillEffects(raidType, raidId);
    if (memoriaBonusSkillEffects.empty()) {
        SetActive(false);
        return;
    }
    SetActive(true);

    // Several effects may name the same item, which still gets a single entry. Effects for A, B
    // and A leave two items, and hasMultipleBonus becomes true.
    std::vector<std::pair<ItemType, int>> items;
    for (const auto& effect : memoriaBonusSkillEffects) {
        if (effect->EffectType != MemoriaEffectType::event_gain_bonus)
            continue;
        const auto bonus = effect->EventGainBonus();
        if (bonus && std::ranges::find(items, std::pair{bonus->ItemType, bonus->ItemId}) == items.end())
            items.emplace_back(bonus->ItemType, bonus->ItemId);
    }
    hasMultipleBonus = items.size() > 1;

    // Copies are kept between calls, so those shown for an earlier raid or deck are hidden before
    // the needed ones are switched on again.
    for (const auto& copy : dropBonusUpList)
        copy->SetActive(false);
    // A single item uses dropBonusUp itself, while two or more use copies of it. The list grows
    // but does not shrink: with two copies at hand and three items, one more is made.
    if (items.size() != 1)
        while (dropBonusUpList.size() < items.size()) {
            const auto copy = Instantiate(dropBonusUp, dropBonusUp->GetTransform()->Parent());
            copy->SetActive(false);
            dropBonusUpList.push_back(copy);
        }

    const auto deckEffects = GameEventMemoriaBonusSkillEffects(memorias, deckNumber, raidType, raidId);
    std::vector<GameEventDropBonusUp::Parameter> parameters;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto [type, id] = items[i];
        const float rate = MemoriaBonusRateSum(deckEffects, MemoriaEffectType::event_gain_bonus, type, id);
        // The reference holds only until the next emplace_back, which may move the vector's
        // contents, so it is used within this pass. The entry is shown whatever its rate, so that
        // the player sees which items can have a bonus.
        const auto& parameter = parameters.emplace_back(type, id, rate * 100);
        const auto& entry = hasMultipleBonus ? dropBonusUpList[i] : dropBonusUp;
        entry->SetActive(true);
        entry->Setup(parameter);
    }

    if (bonusRankingPointPercentageText) {
        const bool hasGainBonus = HasEffect(memoriaBonusSkillEffects, MemoriaEffectType::event_gain_bonus);
        const bool isRanking = raidType == RaidType::ranking_event;
        bonusRankingPointPercentageText->SetActive(isRanking && hasGainBonus);
        if (isRanking && hasGainBonus)
            if (const auto termItem = RankingTermItem(raidId)) {
                const auto found = std::ranges::find_if(parameters, [&](const auto& parameter) {
                    return parameter.ItemType == termItem->first && parameter.ItemId == termItem->second;
                });
                // The current term's item is looked up among the entries just built, so the
                // ranking text repeats the percentage shown for that item.
                if (found != parameters.end()) {
                    bonusRankingPointPercentageText->Set(found->BonusDropPercentage);
                    bonusRankingPointPercentageText->GetTransform()->SetAsLastSibling();
                }
            }
    }
    // The template shows only as the entry of a lone item. It hides when copies stand in for it,
    // and when the raid has no item bonus but, say, only an attack bonus.
    if (items.empty() || hasMultipleBonus)
        dropBonusUp->SetActive(false);

    const bool hasAttackBonus = HasEffect(memoriaBonusSkillEffects, MemoriaEffectType::parameter_up);
    bonusAttackPercentageText->SetActive(hasAttackBonus);
    // The attack bonus belongs to no item, so an empty type and id 0 are passed. A sum of 0.15 is
    // shown as 15.
    if (hasAttackBonus)
        bonusAttackPercentageText->Set(
            100 * MemoriaBonusRateSum(deckEffects, MemoriaEffectType::parameter_up, ItemType{}, 0));
}

REGISTER_COMPONENT(GameEventDropBonusScroll);

void GameEventBonusList::OnWake()
{
    // Only the memoria part is worked out again; the style bonus stays as Setup left it.
    Broker::Receive<UpdatedDeckMessage>().Subscribe(this, [this] { InitializeMemoriaBonus(); });
}

void GameEventBonusList::Setup(const Ref<GameEventRaidInfo>& raid, const Ref<Deck>& raidDeck)
{
    gameEvent = raid;
    deck = raidDeck;
    const RaidCostumeBonusModel bonus(raid->raid_id, raid->RaidType());
    styleBonusValue->Set(bonus.TotalCostumeBonusInPercentage());
    styleBonusValue->SetColor(bonus.HasCostumeBonus() ? activeCostumeBonusColor : inactiveCostumeBonusColor);
    InitializeMemoriaBonus();
}

void GameEventBonusList::InitializeMemoriaBonus()
{
    // A deck message may arrive before Setup has given a raid.
    if (!gameEvent)
        return;
    // Switched on before the call below, which may hide the scroll again when the raid has no
    // bonus effects.
    dropBonusScroll->SetActive(deck != nullptr);
    if (deck)
        dropBonusScroll->InitializeMemoriaBonus(gameEvent->RaidType(), gameEvent->raid_id,
                                                deck->BasePlayerDeck()->Memorias(), deck->DeckNumber());
}

REGISTER_COMPONENT(GameEventBonusList);

} // namespace Orvel

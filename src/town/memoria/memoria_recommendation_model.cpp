/*
 * Fills a deck's four slots by ranking the player's cards slot by slot, and sends the result. A
 * pick gathers the cards that give a bonus now and the game-mode groups, turns each candidate into
 * a row of keys and keeps the highest. The picked ids go into the shared arguments, not into the
 * slot copies, so `Setup` must run again before `GetModel` and `Applicable` reflect them. Sending
 * puts the same ids on a clone of the deck.
 */
#include "town/memoria/memoria_recommendation_model.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/game_event.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/models/deck/team_unit.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace Orvel::Memoria::RecommendationDialog {
namespace {

/// What every candidate of one pick is ranked by, worked out once for the pick. All keys are descending, and come in
/// the order in which they count; a key that the context does not use is 0 for every candidate.
struct RankedMemoria {
    int64_t startAt = 0;
    float gainBonus = 0;
    float parameterUpBonus = 0;
    /// A float parameter, the favourite flag, or the id, all of which a double holds exactly.
    double chosen = 0;
    float anyGroupGainBonus = 0;
    float score = 0;
    int rarity = 0;
    int level = 0;
    int awakeningCount = 0;
    int id = 0;

    // The tuple refers to this object's members, so it must be used while the object lives. The
    // order given here is the order of ranking: with equal start and bonuses, 900 in `chosen`
    // beats 850 whatever the scores are.
    auto Keys() const
    {
        return std::tie(startAt, gainBonus, parameterUpBonus, chosen, anyGroupGainBonus, score, rarity, level,
                        awakeningCount, id);
    }
};

/// What one refresh of the pick works out before it ranks any card.
struct RankingContext {
    BonusType bonusType{};
    RecommendationType recommendationType{};
    /// The kind of bonus that the context asks for, and the cards that give one now.
    LimitedType kind = LimitedType::None;
    /// In order.
    std::vector<int> bonusIds;
    /// Empty: the bonuses of any group count, and the start of the event leads.
    std::optional<std::vector<int>> gameModeGroupIds;
};

LimitedType KindOf(BonusType bonusType)
{
    switch (bonusType) {
    case BonusType::GameEvent: return LimitedType::GameEvent;
    case BonusType::GuildRaid: return LimitedType::GuildRaid;
    default: return LimitedType::None;
    }
}

// For a type that names no parameter the id stands in, so the highest id wins among cards with
// equal bonuses.
double ChosenParameter(const MemoriaMemoria& memoria, RecommendationType type)
{
    switch (type) {
    case RecommendationType::Strength: return memoria.Strength();
    case RecommendationType::Agility: return memoria.Agility();
    case RecommendationType::Intelligence: return memoria.Intelligence();
    case RecommendationType::Vitality: return memoria.Vitality();
    case RecommendationType::Score: return memoria.Score();
    case RecommendationType::Favorite: return memoria.IsFavorite() ? 1 : 0;
    default: return memoria.id;
    }
}

RankedMemoria Rank(const MemoriaDate& candidate, const RankingContext& context)
{
    const MemoriaMemoria& memoria = *candidate.Memoria;
    RankedMemoria ranked;
    if (context.kind != LimitedType::None) {
        // The search relies on `bonusIds` being sorted. A favourite that gives no bonus now passes
        // `None` on to the bonus calls.
        const LimitedType current =
            std::ranges::binary_search(context.bonusIds, memoria.id) ? context.kind : LimitedType::None;
        ranked.gainBonus = memoria.GetEventGainBonus(context.gameModeGroupIds, context.kind, current);
        ranked.parameterUpBonus = memoria.GetEventParameterUpBonus(context.gameModeGroupIds, context.kind, current);
        // Where any group counts already, the bonus of any group is the one just found.
        if (context.bonusType == BonusType::GameEvent) {
            ranked.anyGroupGainBonus = context.gameModeGroupIds
                                           ? memoria.GetEventGainBonus(std::nullopt, LimitedType::GameEvent, current)
                                           : ranked.gainBonus;
        }
    }
    // A favourite is listed with the default date, so where starts count, a bonus card with a
    // dated event goes ahead of it.
    if (!context.gameModeGroupIds)
        ranked.startAt = candidate.StartAt.Ticks();
    ranked.chosen = ChosenParameter(memoria, context.recommendationType);
    ranked.score = memoria.Score();
    const auto rarity = memoria.Memoria()->RarityDetail();
    ranked.rarity = ToInt(rarity ? rarity->MemoriaRarity : MemoriaRarity::none);
    ranked.level = memoria.level;
    ranked.awakeningCount = memoria.awakening_count;
    ranked.id = memoria.id;
    return ranked;
}

/// The slot type of each card, read once for the four slots.
template <class Cards, class ToCard>
std::vector<MemoriaSlotType> SlotTypesOf(const Cards& cards, ToCard toCard)
{
    std::vector<MemoriaSlotType> slotTypes;
    slotTypes.reserve(cards.size());
    for (const auto& card : cards)
        slotTypes.push_back(std::invoke(toCard, card)->Memoria()->MemoriaSlotType);
    return slotTypes;
}

/// The card for one slot: its bonus cards and then its favourites, or, with no bonus card, all the player's cards of
/// the slot's type. The candidates are listed in `candidates`, which the slots share.
int GetRecommendedMemoria(MemoriaSlotType slotType, const std::vector<MemoriaDate>& bonusMemorias,
                          const std::vector<MemoriaSlotType>& bonusSlots, const std::vector<Ref<MemoriaMemoria>>& owned,
                          const std::vector<MemoriaSlotType>& ownedSlots, const RankingContext& context,
                          std::vector<MemoriaDate>& candidates)
{
    // Emptied but not freed, so later slots reuse the memory of the first.
    candidates.clear();
    for (size_t i = 0; i < bonusMemorias.size(); ++i) {
        if (bonusSlots[i] == slotType)
            candidates.push_back(bonusMemorias[i]);
    }
    // Taken before any owned card is added, or the first one added would pass for a bonus card and
    // shut out the rest. Of owned cards 11, 12 and 13, where 11 gives a bonus and 12 is a
    // favourite, only 11 and 12 compete; with no bonus card all three do.
    const bool hasBonus = !candidates.empty();
    for (size_t i = 0; i < owned.size(); ++i) {
        // A favourite that gives a bonus is listed twice, once with its event's start.
        if (ownedSlots[i] == slotType && (!hasBonus || owned[i]->IsFavorite()))
            candidates.push_back({owned[i], DateTime()});
    }
    if (candidates.empty())
        return MemoriaConstants::EmptyMemoriaId;

    // The first of the highest, which is what a stable sort would put first.
    RankedMemoria best = Rank(candidates.front(), context);
    // The strict comparison keeps the earlier candidate on a full tie, which, as the id is the
    // last key, can happen only between entries with one id.
    for (size_t i = 1; i < candidates.size(); ++i) {
        RankedMemoria ranked = Rank(candidates[i], context);
        if (best.Keys() < ranked.Keys())
            best = ranked;
    }
    return best.id;
}

} // namespace

MemoriaRecommendationModel::MemoriaRecommendationModel(Ref<TownMemoriaRecommendationDialogProperties> arguments)
    : properties(std::move(arguments))
{
    deck = properties->Deck();
    SelectBonusType = properties->BonusType();
    // Set before the default is chosen, since `SetDefaultRecommendationType` uses this flag to
    // keep away from a missing deck.
    isInvalid = !deck;
    SetDefaultRecommendationType(properties->RecommendationType());
}

void MemoriaRecommendationModel::SetDefaultRecommendationType(RecommendationType type)
{
    SelectRecommendationType = type;
    if (type != RecommendationType::None || isInvalid)
        return;
    const UnitType unitType = deck->MainUnit() ? deck->MainUnit()->UnitType() : UnitType{};
    switch (unitType) {
    case UnitType::strength: SelectRecommendationType = RecommendationType::Strength; break;
    case UnitType::agility: SelectRecommendationType = RecommendationType::Agility; break;
    case UnitType::intelligence: SelectRecommendationType = RecommendationType::Intelligence; break;
    // The flag stays set even if a type is chosen later: `Setup` then leaves the slot copies alone
    // and `Applicable` answers false.
    default: LogError("({0}) cannot be the default", ToInt(unitType)); isInvalid = true;
    }
}

void MemoriaRecommendationModel::Setup()
{
    if (isInvalid)
        return;
    // Cloned so that setting the picked ids does not touch the deck's own slots, with which
    // `Applicable` compares them.
    models = CloneMemorias(deck->BasePlayerDeck()->Memorias());
    SetIds(models, MemoriaIds());
}

std::vector<int> MemoriaRecommendationModel::GetGameModeGroupIds() const
{
    switch (SelectBonusType) {
    case BonusType::GameEvent:
        // A `RaidId` of 0 names no particular event and gives no groups, which the pick reads as
        // any group.
        return properties->RaidId() ? ToMemoriaGameModeGroupIds(properties->RaidType(), properties->RaidId())
                                    : std::vector<int>{};
    case BonusType::GuildRaid:
        return Select(Table<MemoriaModeSettingData>().Where(&MemoriaModeSettingData::GameMode, GameMode::guild_raid),
                      &MemoriaModeSettingData::GameModeGroupId);
    default: return {};
    }
}

std::vector<int> MemoriaRecommendationModel::ApplyRecommendMemoria()
{
    RankingContext context{SelectBonusType, SelectRecommendationType, KindOf(SelectBonusType), {}, std::nullopt};
    // The id ranks in its place, which is said once for the whole pick.
    if (SelectRecommendationType < RecommendationType::Strength ||
        SelectRecommendationType > RecommendationType::Favorite)
        LogError("RecommendationType ({0}) is not allowed", ToInt(SelectRecommendationType));
    // Stays empty in any other context, so each slot then picks from all the player's cards of its
    // type.
    std::vector<MemoriaDate> bonusMemorias;
    // Takes the cards of all running events even when the arguments name one; the groups found
    // below are what tie the bonus amounts to that one.
    if (SelectBonusType == BonusType::GameEvent)
        bonusMemorias = MemoriaLimitedBonusUtility::GetPossessionGameEventMemorias();
    else if (SelectBonusType == BonusType::GuildRaid)
        bonusMemorias = MemoriaLimitedBonusUtility::GetPossessionGuildRaidMemorias();
    context.bonusIds.reserve(bonusMemorias.size());
    for (const MemoriaDate& bonus : bonusMemorias)
        context.bonusIds.push_back(bonus.Memoria->id);
    // The binary search in `Rank` needs this order, while the ids arrive in the order of the
    // player's cards.
    std::ranges::sort(context.bonusIds);
    // An empty list is left out rather than passed on, since the absence of a list is what means
    // any group.
    if (std::vector<int> groups = GetGameModeGroupIds(); !groups.empty())
        context.gameModeGroupIds = std::move(groups);
    const std::vector<Ref<MemoriaMemoria>> owned = EntityRepository::Get<MemoriaEntity>()->Memorias();

    const std::vector<MemoriaSlotType> ownedSlots = SlotTypesOf(owned, std::identity());
    const std::vector<MemoriaSlotType> bonusSlots = SlotTypesOf(bonusMemorias, &MemoriaDate::Memoria);

    // Starts from the present ids, so that entries past the four slots survive. The four
    // themselves are overwritten, with the empty id where the player has no card of the type.
    std::vector<int> ids = MemoriaIds();
    std::vector<MemoriaDate> candidates;
    for (const MemoriaSlotType slotType :
         {MemoriaSlotType::type_a, MemoriaSlotType::type_b, MemoriaSlotType::type_c, MemoriaSlotType::type_d}) {
        // Slot types count from 1 and the array from 0: a type of value 3 goes to index 2, and an
        // array of one id first grows to three, padded with empty ids.
        const size_t index = static_cast<size_t>(ToInt(slotType) - 1);
        if (ids.size() <= index)
            ids.resize(index + 1, MemoriaConstants::EmptyMemoriaId);
        ids[index] = GetRecommendedMemoria(slotType, bonusMemorias, bonusSlots, owned, ownedSlots, context, candidates);
    }
    SetMemoriaIds(ids);
    return ids;
}

Ref<IDeckMemoria> MemoriaRecommendationModel::GetModel(MemoriaSlotType slotType) const
{
    const Ref<IDeckMemoria> model = FindEquals(models, &IDeckMemoria::SlotType, slotType);
    if (!model)
        LogError("null is not allowed");
    return model;
}

bool MemoriaRecommendationModel::Applicable() const
{
    // The flag is tested first because an invalid model may have no deck.
    return !isInvalid && !EqualsMemoria(deck->BasePlayerDeck()->Memorias(), models);
}

// Checks neither `Applicable` nor the deck, so the caller must. It returns true whatever becomes
// of the request.
bool MemoriaRecommendationModel::RequestUpdate(Owner owner, DeckEditCallback onResponse,
                                               std::function<void()> onGivenUp)
{
    exitProperties = New<TownMemoriaExitProperties>();
    exitProperties->SetMemoriaIds(MemoriaIds());
    const Ref<BasePlayerDeck> requestDeck = deck->Clone();
    SetIds(requestDeck->Memorias(), MemoriaIds());
    deck->RequestUpdate(requestDeck, owner, std::move(onResponse), false, true, 0, std::move(onGivenUp));
    return true;
}

// `onResponse` is used only on the paths that send: after the toast, or when the box is left by
// its back button, it does not run.
void MemoriaRecommendationModel::RequestUpdateIfApplicable(Handle<Component> component, DeckEditCallback onResponse)
{
    if (!Applicable())
        ShowLocalizedToast(component, "CenterMemoria-Toast-NoEdit");
    else if (IsNeedShowChangeConfirm)
        ShowChangeConfirm().OnResult(component,
                                     [this, component, onResponse](const PopCommonDialogProperties& answer) mutable {
                                         // The answer comes later, so the lambda keeps its own
                                         // copy of `onResponse`, and `mutable` lets it move that
                                         // copy on. It holds a plain `this`, so the model must
                                         // outlive the box.
                                         if (answer.ClickButtonType() != ViewButtonType::Back)
                                             RequestUpdate(component, std::move(onResponse));
                                     });
    else
        RequestUpdate(component, std::move(onResponse));
}

// Pushes the box and nothing more; the caller attaches `OnResult` and decides what an answer leads
// to.
PushedView MemoriaRecommendationModel::ShowChangeConfirm() const
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(ChangeConfirmViewName));
    box->SetIsMountDialog(true);
    box->SetTitle(LocalizationText::Get("CenterMemoriaRecommendationChangeConfirm-Title"));
    box->SetMessage(LocalizationText::Get("CenterMemoriaRecommendationChangeConfirm-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("CenterMemoriaRecommendationChangeConfirm-Button"));
    return ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

} // namespace Orvel::Memoria::RecommendationDialog

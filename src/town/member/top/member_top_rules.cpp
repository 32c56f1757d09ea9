/*
 * Works out what the member top shows and which edits it proposes, from the deck and the values
 * passed in. `BuildModels` lays the teams out in one list, whose order the selection relies on.
 * The deck edits are made on a copy or returned as ids, so the deck passed in is left as it was.
 * The view mode functions share one condition, whether a movie is allowed, which the caller works
 * out first.
 */
#include "town/member/top/member_top_rules.h"

#include "base/containers/collections.h"
#include "network/apis/cards/equipment_records.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/models/deck/deck.h"

namespace Orvel::MemberTop {

namespace {

void AppendTeam(MemberTopAvatarIconModels& models, const std::vector<Ref<TeamUnit>>& units)
{
    for (const Ref<TeamUnit>& unit : units)
        models.push_back(New<MemberTopAvatarIconModel>(unit));
}

std::vector<Ref<TeamUnit>> UnitsOf(const Deck& deck, TeamType teamType)
{
    const Ref<Team> team = deck.GetTeam(teamType);
    return team ? team->TeamUnits() : std::vector<Ref<TeamUnit>>{};
}

} // namespace

MemberTopAvatarIconModels BuildModels(const Deck& deck, bool isEmptySlotBadge)
{
    MemberTopAvatarIconModels models;
    AppendTeam(models, UnitsOf(deck, TeamType::Front));
    // Searched while the list holds the front alone, so no later team can supply the centre.
    if (const auto centre =
            FirstOrDefault(models, [](const auto& model) { return model->Avatar() && model->IsMainUnit(); }))
        centre->IsMemoriaBadge = deck.IsMemoriaBadge();
    AppendTeam(models, UnitsOf(deck, TeamType::Support));
    // The first empty slot in list order gets the badge, so one in the front comes before any in
    // the support. With no empty slot, nobody gets it.
    if (const auto blank = FirstOrDefault(models, [](const auto& model) { return model->IsBlank(); }))
        blank->IsBadgeEmptySlot = isEmptySlotBadge;
    AppendTeam(models, OrderByDescending(UnitsOf(deck, TeamType::Waiting), &TeamUnit::TotalBattlePoint));
    return models;
}

Ref<MemberTopAvatarIconModel> ChooseSelected(const MemberTopAvatarIconModels& models, int unitId,
                                             int assignDeckPosition)
{
    // Later matches overwrite earlier ones, so the last one wins. With no unit asked for, position
    // 3 and members at indexes 0, 1, 2 and 4, index 4 is too far and index 2 is chosen.
    Ref<MemberTopAvatarIconModel> chosen;
    for (int index = 0; index < Count(models); ++index) {
        const auto& model = models[static_cast<size_t>(index)];
        // An empty slot can't match, but the fallback below may still return one if it stands
        // first.
        if (!model->Avatar())
            continue;
        const bool matches =
            unitId == UnitConstants::EmptyUnitId ? index <= assignDeckPosition : model->UnitId() == unitId;
        if (matches)
            chosen = model;
    }
    return chosen ? chosen : FirstOrDefault(models);
}

TeamType TeamTypeOfPage(int page)
{
    if (page <= 0)
        return TeamType::Front;
    return page == 1 ? TeamType::Support : TeamType::Waiting;
}

// At most one slot of the list carries this badge, so an empty slot in the front keeps this false
// even when the support has empty slots too.
bool HasSupportEmptySlotBadge(const Pages& pages)
{
    return Any(pages, [](const MemberTopAvatarIconModels& page) {
        return Any(page,
                   [](const auto& model) { return model->TeamType() == TeamType::Support && model->IsBadgeEmptySlot; });
    });
}

int GetAssignDeckPosition(const Deck& deck, int assignDeckPosition)
{
    const auto last = LastOrDefault(deck.SubUnits(), [](const Ref<TeamUnit>& unit) { return !unit->IsEmpty(); });
    if (!last || !last->DeckUnit())
        return 1;
    const int lastPosition = last->DeckUnit()->Position();
    // With the last filled slot at 3, a tap on 6 gives 4, while a tap on 2 stays 2 and replaces
    // whoever stands there. A deck with no sub-unit placed gives 1 above.
    return lastPosition < assignDeckPosition ? lastPosition + 1 : assignDeckPosition;
}

Ref<DeckPlayerDeck> AssignedDeck(const Deck& deck, int deckPosition, int unitId)
{
    // The change is made on a clone, and the gaps are closed only after the unit is set, since
    // setting it can open one where she stood before.
    const auto copy = deck.PlayerDeck()->Clone();
    copy->SetSubUnit(deckPosition, unitId);
    copy->AlignUnits();
    return copy;
}

std::vector<int> AutoDetachIds(const std::vector<Ref<TeamUnitEquipment>>& slots)
{
    std::vector<int> ids;
    for (const Ref<TeamUnitEquipment>& slot : slots) {
        if (!slot->IsEmpty() && !slot->Equipment()->IsLocked)
            ids.push_back(slot->PlayerEquipmentId());
    }
    return ids;
}

std::optional<int> ChooseRecommendedSubUnitMemoria(std::vector<SubUnitMemoriaCandidate> opened,
                                                   const std::vector<int>& wornIds)
{
    const auto spare =
        Where(opened, [&](const SubUnitMemoriaCandidate& card) { return !Contains(wornIds, card.SubUnitMemoriaId); });
    // Equal values are settled by the higher id, so the same cards give the same answer whatever
    // order they came in.
    const auto ranked = OrderByDescending(spare, &SubUnitMemoriaCandidate::MainParameterValue,
                                          &SubUnitMemoriaCandidate::SubUnitMemoriaId);
    if (ranked.empty())
        return std::nullopt;
    // The ranking is by strength, so the first exclusive card is also the strongest of them: with
    // 300 plain, 250 exclusive and 200 exclusive, 250 is chosen. When none is exclusive, the index
    // is raised to 0, the strongest overall.
    const int exclusive = FindIndex(ranked, &SubUnitMemoriaCandidate::IsActivatedExclusiveSkillEffect);
    return ranked[static_cast<size_t>(std::max(exclusive, 0))].SubUnitMemoriaId;
}

std::vector<int> WornSubUnitMemoriaIds(const DeckPlayerDeck& deck)
{
    std::vector<int> ids;
    for (const Ref<DeckPlayerDeckUnit>& slot : deck.player_deck_units) {
        // Id 0 stands for a slot without a card and is left out.
        if (slot->sub_unit_memoria_id != 0)
            ids.push_back(slot->sub_unit_memoria_id);
    }
    return ids;
}

BonusType DefaultBonusType(const DeckAssignmentEntity& assignments, int deckNumber)
{
    // The raid is asked first, so a deck assigned to both modes gets the raid's bonus.
    if (assignments.IsDeckAssignment(GameMode::raid, deckNumber))
        return BonusType::GameEvent;
    if (assignments.IsDeckAssignment(GameMode::guild_raid, deckNumber))
        return BonusType::GuildRaid;
    return BonusType::Unspecified;
}

bool IsAllowedToMovieMode(AvatarRarity rarity, bool isMainUnit, bool isSetCenterPhoto, bool isOg)
{
    const bool hasMovie = rarity == AvatarRarity::ur || rarity == AvatarRarity::lr || (isMainUnit && isSetCenterPhoto);
    // The OG flag overrules both the rarity and the centre photo.
    return hasMovie && !isOg;
}

ViewMode InitialViewMode(std::optional<ViewMode> stored, bool isAllowedToMovieMode)
{
    const ViewMode wanted = stored.value_or(isAllowedToMovieMode ? ViewMode::AvatarMovie : ViewMode::Photo2D);
    // Checked after the stored mode is read, because a movie stored earlier may not be allowed
    // now. A stored photo or 3D mode passes unchanged.
    return wanted == ViewMode::AvatarMovie && !isAllowedToMovieMode ? ViewMode::Photo2D : wanted;
}

ViewMode NextViewMode(ViewMode current, bool isAllowedToMovieMode)
{
    switch (current) {
    case ViewMode::Photo2D: return ViewMode::Avatar3D;
    case ViewMode::Avatar3D: return isAllowedToMovieMode ? ViewMode::AvatarMovie : ViewMode::Photo2D;
    // Leaves the movie for the photo, so a mode that is no longer allowed also finds its way back.
    default: return ViewMode::Photo2D;
    }
}

ViewModeLabel LabelOf(ViewMode current, bool isAllowedToMovieMode)
{
    switch (current) {
    case ViewMode::Photo2D: return ViewModeLabel::Photo;
    case ViewMode::Avatar3D: return isAllowedToMovieMode ? ViewModeLabel::Movie : ViewModeLabel::ThreeD;
    default: return ViewModeLabel::ThreeD;
    }
}

std::optional<ViewMode> StoredViewMode(const JsonValue& pairs, int avatarId)
{
    // The map's keys are avatar ids written as decimal text. A value that isn't an object, a
    // missing key and an entry that isn't a number all count as nothing stored.
    const JsonValue* stored = pairs.IsObject() ? pairs.Find(std::to_string(avatarId)) : nullptr;
    if (!stored || !stored->IsNumber())
        return std::nullopt;
    return static_cast<ViewMode>(stored->Int());
}

} // namespace Orvel::MemberTop

/*
 * Fills one side's list of units and sorts it on request. Each of the three public setups runs the
 * common Setup first, which resets the header, builds a model for each unit from the master data
 * and the activity, and binds the scroll to them; it then puts its own picture in the header. A
 * click on a column changes the selected activity and order, rebuilds viewCellModels from the
 * deck's order and refreshes the cells and buttons.
 */
#include "common/live_result/unit_list.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/raid_npc.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/produce_npc.h"
#include "masterdata/text_utility.h"
#include "masterdata/units/avatar.h"
#include "network/apis/other_player_profile.h"
#include "network/entities/player/player_entity.h"
#include "ui/effects/color_amount.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::LiveResultDetail {

namespace {

// Main and sub units are found by avatar id. Any other unit is a computer's, found by unit id in
// the table that belongs to the game mode. Null means that the unit has no known avatar, and the
// callers leave her out.
Row<IBattleUnitAvatar> MasterAvatarOf(const BattleUnitInfo& unit, GameMode gameMode)
{
    if (unit.unit_type == ToInt(BattleUnitType::main_unit))
        return Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(unit.avatar_id);
    if (unit.unit_type == ToInt(BattleUnitType::sub_unit))
        return Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(unit.avatar_id);

    switch (gameMode) {
    case GameMode::stage:
    case GameMode::boss:
    case GameMode::lesson: return Table<ProduceNpcData>().FirstOrDefaultWithErrorLog(unit.unit_id);
    case GameMode::raid: return Table<RaidNpcData>().FirstOrDefaultWithErrorLog(unit.unit_id);
    default: LogError("{0}のNPCは対応していません", ToString(gameMode)); return nullptr;
    }
}

} // namespace

void UnitCell::Setup(const CellModel& model)
{
    avatarThumbnail->Setup(model.AvatarId, model.AvatarRarity, true, model.OverrideThumbnailPath,
                           model.IsPlayerMainUnit());
    centerMark->SetActive(model.IsMainUnit);
    memberTagObject->SetActive(model.IsMemberTag);
    // Judged by the HP that the log left her with.
    retireTagObject->SetActive(!model.Activity->IsAlive());
    if (model.Activity->IsAlive())
        avatarThumbnailColorAmount->SetAmount(1);
    else
        avatarThumbnailColorAmount->SetAmount();

    // The fill is measured against the largest total on her own side, so equal bars on the two
    // sides can stand for different numbers.
    for (const Gauge& gauge : gauges) {
        gauge.text->SetText(NumberUtility::ToRoundString(model.Activity->Total(gauge.activityType)));
        gauge.image->SetFillAmount(model.Activity->Ratio(gauge.activityType));
    }
}

void UnitList::SetupForSelfPlayer(const Side& side, const UnitActivity& activity)
{
    // Runs first, as it makes the profile picture active before it is filled.
    Setup(side, activity, true, {});
    profileThumbnail->SetupMyIcon(side.GameMode);
    profileThumbnail->SetupMyIconFrame();
}

void UnitList::SetupForOtherPlayer(const Side& side, const UnitActivity& activity,
                                   const Ref<IOtherPlayerProfile>& profile)
{
    Setup(side, activity, false, {});
    profileThumbnail->SetupProfile(profile, side.GameMode);
}

void UnitList::SetupForNpcPlayer(const Side& side, const UnitActivity& activity,
                                 const ThumbnailPaths& overrideThumbnailInfo)
{
    // Setup shows the profile picture and hides the avatar; the lines below turn that round, so
    // they must follow it.
    Setup(side, activity, false, overrideThumbnailInfo);
    if (!avatarThumbnail)
        return LogError("Npc用のAvatarThumbnailオブジェクトが見つかりません。");

    profileThumbnail->SetActive(false);
    // The first forward unit stands for the opponent. Without one, or without a known avatar, both
    // pictures stay hidden.
    const Ref<BattleUnitInfo> leader = FirstOrDefault(side.Deck->forward_units);
    const Row<IBattleUnitAvatar> avatar = leader ? MasterAvatarOf(*leader, side.GameMode) : nullptr;
    if (!avatar)
        return;
    // A main unit at the centre takes her type from the battle's record; any other leader takes
    // the one of her avatar.
    const UnitType unitType = leader->is_main_unit && leader->unit_type == ToInt(BattleUnitType::main_unit)
                                  ? leader->GetCenterUnitType()
                                  : avatar->GetUnitType();
    avatarThumbnail->SetActive(true);
    avatarThumbnail->Setup(avatar->GetAvatarId(), unitType, false, true, true,
                           GetOrDefault(overrideThumbnailInfo, avatar->GetAvatarId()));
}

void UnitList::Setup(const Side& side, const UnitActivity& activity, bool isPlayerSide, const ThumbnailPaths& overrides)
{
    // True from the first call on, so the buttons are subscribed to once. A second subscription
    // would make one click sort twice and skip a step of the cycle.
    if (!std::exchange(isListening, true))
        Listen();
    successObject->SetActive(side.IsWin);
    failedObject->SetActive(!side.IsWin);
    playerNameText->SetText(side.PlayerName);
    playerRankText->Set(side.PlayerRank);
    profileThumbnail->SetActive(true);
    if (avatarThumbnail)
        avatarThumbnail->SetActive(false);

    const int worldId = EntityRepository::Get<PlayerEntity>()->Player->world_id;
    defaultCellModels.clear();
    for (const Ref<BattleUnitInfo>& unit : AllUnitsOf(*side.Deck)) {
        const Row<IBattleUnitAvatar> avatar = MasterAvatarOf(*unit, side.GameMode);
        // A unit without master data gets no cell, so the list can be shorter than the deck.
        if (!avatar)
            continue;
        defaultCellModels.push_back({
            .AvatarId = avatar->GetAvatarId(),
            .AvatarRarity = avatar->GetRarity(),
            .IsMainUnit = unit->is_main_unit,
            .IsPlayerUnit = isPlayerSide,
            .IsMemberTag = isPlayerSide && !unit->IsSameUser(PlayerEntity::PlayerId(), worldId, side.IsPvpEx),
            .Activity = activity.Find(unit->uuid),
            .OverrideThumbnailPath = GetOrDefault(overrides, avatar->GetAvatarId()),
        });
    }

    // A new battle starts in the deck's order with the damage column selected, so a first click
    // there counts as a click on the same column.
    selectedActivityType = ActivityType::DealDamage;
    selectedSortType = SortType::Default;
    viewCellModels = defaultCellModels;
    // The cells read viewCellModels whenever they are set up, not a copy of it. A sort can
    // therefore replace the contents and refresh without binding again, as the number of models
    // stays the same. The scroll's cells must be UnitCells, or the cast throws.
    scroll->BindCells(Count(viewCellModels), [this](InfiniteGridCell& cell) {
        dynamic_cast<UnitCell&>(cell).Setup(At(viewCellModels, cell.Index()));
    });
    RefreshSortButtons();
}

void UnitList::Listen()
{
    // The type is captured by value, since the handler outlives the loop.
    for (const SortButton& sort : sortButtons)
        sort.button->OnClickUp().Subscribe(this, [this, type = sort.activityType] { OnClickSort(type); });
    scroll->Initialize();
}

void UnitList::OnClickSort(ActivityType activityType)
{
    // The exchange stores the new column and compares the old one with it.
    const bool isSameColumn = std::exchange(selectedActivityType, activityType) == activityType;
    // CurrentSortInfo still sees the old order here, and so gives the one that follows it. If the
    // list leads from Descending to Ascending, a second click on a column turns it to Ascending,
    // while a click on another column starts at Descending.
    selectedSortType = isSameColumn ? CurrentSortInfo().nextSortType : SortType::Descending;

    const auto total = [&](const UnitCell::CellModel& model) { return model.Activity->Total(activityType); };
    // Each sort starts from the deck's order, so earlier sorts leave no trace in the result.
    switch (selectedSortType) {
    case SortType::Default: viewCellModels = defaultCellModels; break;
    case SortType::Descending: viewCellModels = OrderByDescending(defaultCellModels, total); break;
    case SortType::Ascending: viewCellModels = OrderBy(defaultCellModels, total); break;
    }
    // Must come after viewCellModels is replaced, as the cells read it.
    scroll->Refresh();
    RefreshSortButtons();
}

void UnitList::RefreshSortButtons()
{
    for (const SortButton& sort : sortButtons) {
        const bool isSelected = sort.activityType == selectedActivityType;
        sort.descendingObject->SetActive(isSelected && selectedSortType == SortType::Descending);
        sort.ascendingObject->SetActive(isSelected && selectedSortType == SortType::Ascending);
        // One label serves all columns: the order chooses its sentence, and the selected column's
        // name is put into it.
        if (isSelected) {
            sortNameText->SetLocalizationKey(CurrentSortInfo().localizationKey);
            sortNameText->Format(LocalizationText::Get(sort.localizationKey));
        }
    }
}

UnitList::SortInfo UnitList::CurrentSortInfo() const
{
    // The list must have an entry for each order that can be selected.
    return FindEquals(sortInfoList, &SortInfo::sortType, selectedSortType);
}

// The registered names are given as text, so renaming a class does not change them.
REGISTER_COMPONENT_AS(UnitCell, "LiveResultUnitCell");
REGISTER_COMPONENT_AS(UnitList, "LiveResultUnitList");

} // namespace Orvel::LiveResultDetail

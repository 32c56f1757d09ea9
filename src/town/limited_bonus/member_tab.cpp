/*
 * Lists the members of the running avatar bonus schedule and shows the effects and picture of the
 * selected one. UpdateTab reads the master tables into subUnitTargets, and both the thumbnails and
 * the selection use positions in that list. Selecting a thumbnail collects the member's skills,
 * expands each into one row per game mode, binds the rows to the scroll list and finally redraws
 * the picture in the current view, flat or three-dimensional.
 */
#include "town/limited_bonus/member_tab.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit_types.h"
#include "messages/town_broker.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

#include <map>

namespace Orvel::LimitedBonus {

// The title starts as the mode's own name; CreateBonusEffectModel replaces it for some modes
// afterwards.
BonusEffectModel::BonusEffectModel(Orvel::GameMode gameMode, std::string effectName)
    : GameMode(gameMode), EventName(ToLimitedBonusName(gameMode)), EffectName(std::move(effectName))
{
}

int MemberTab::ToOrder(Orvel::GameMode gameMode)
{
    // Display order is kept here, apart from the numbering of the enum.
    static const std::map<Orvel::GameMode, int> GameModeOrderDict{
        {GameMode::stage, 1},       {GameMode::boss, 2}, {GameMode::lesson, 3},     {GameMode::pvp_attack, 4},
        {GameMode::pvp_defense, 5}, {GameMode::raid, 6}, {GameMode::guild_raid, 7}, {GameMode::gvg, 8}};
    const auto found = GameModeOrderDict.find(gameMode);
    return found != GameModeOrderDict.end() ? found->second : ToInt(GameMode::gvg) + 1;
}

std::vector<BonusEffectModel> CreateBonusEffectModel(int gameModeGroupId, const std::string& description,
                                                     bool isOpenPvpEx)
{
    std::vector<BonusEffectModel> rows;
    for (const auto& setting : Table<MemoriaModeSettingData>().All())
        if (setting->GameModeGroupId == gameModeGroupId && !(isOpenPvpEx && setting->GameMode == GameMode::pvp_defense))
            rows.emplace_back(setting->GameMode, description);
    // Table order doesn't matter to the result: settings for gvg, stage and raid come out as stage
    // (1), raid (6), gvg (8).
    rows = OrderBy(rows, [](const BonusEffectModel& row) { return MemberTab::ToOrder(row.GameMode); });
    const auto first = [&](Orvel::GameMode mode) {
        return std::find_if(rows.begin(), rows.end(), [mode](const auto& row) { return row.GameMode == mode; });
    };
    // Attack is titled with the name of pvp as a whole. Only the text changes; the row's mode
    // stays pvp_attack, so this has no effect on the order.
    if (const auto attack = first(GameMode::pvp_attack); attack != rows.end())
        attack->EventName = ToLimitedBonusName(GameMode::pvp);
    if (!isOpenPvpEx)
        if (const auto defense = first(GameMode::pvp_defense); defense != rows.end())
            defense->EventName = LocalizationText::Get("PvpEx");
    return rows;
}

void BonusAvatarName::Setup(const SubUnitAvatarData& avatar)
{
    // An avatar without a wearable unit gets the default type, so the icon doesn't keep the type
    // of the member shown before.
    typeIcon->Setup(avatar.WearableUnit() ? avatar.GetUnitType() : UnitType{});
    rarityText->SetText(ToName(avatar.Rarity));
    avatarTitleText->SetText(avatar.Title);
    avatarNameText->SetText(avatar.Name);
}

void BonusAvatarThumbnail::Setup(const Row<SubUnitAvatarData>& avatar)
{
    avatarThumbnail->Setup(avatar, true, nullptr, false, false);
}

void BonusAvatarThumbnail::OnSelect(bool isSelect)
{
    selectFrameObject->SetActive(isSelect);
}

void BonusEffectCell::UpdateCell(const BonusEffectModel& model)
{
    // The base object alternates down the list: hidden at position 0, shown at 1, hidden at 2.
    baseObject->SetActive(Index() % 2 == 1);
    eventText->SetText(model.EventName);
    effectText->SetText(model.EffectName);
}

void MemberTab::OnWake()
{
    dimensionalChangeButton->OnClickUp().Subscribe(this, [this] { OnChangeDimension(!isThreeDimensional); });
    UpdateSubUnitTargets();
    // The button's Index is taken as a position in subUnitTargets, so the buttons must be numbered
    // in the order of avatarThumbnails.
    avatarThumbnailGroup->OnUpdateSelectButton().Subscribe(
        this, [this](Handle<CommonPushButton> button) { OnChangeThumbnail(button->Index); });
    gridScroll->Initialize();
}

void MemberTab::UpdateSubUnitTargets()
{
    // The first row in table order that isn't out of date wins; if several qualify, the others are
    // ignored.
    schedule = FirstOrDefault(Table<AvatarBonusScheduleData>().All(),
                              [](const Row<AvatarBonusScheduleData>& row) { return !row->IsOutOfDate(); });
    // Cleared before the early return, so that members of an ended schedule don't remain.
    subUnitTargets.clear();
    if (!schedule)
        return;
    for (const auto& bonus : Table<AvatarBonusData>().All()) {
        if (bonus->ScheduleId != schedule->Id)
            continue;
        // A search through the vector keeps members in order of first appearance. Rows (avatar 10,
        // skill 1), (20, 2), (10, 3) become 10 with {1, 3}, then 20 with {2}.
        auto target = std::find_if(subUnitTargets.begin(), subUnitTargets.end(),
                                   [&](const auto& each) { return each.first == bonus->SubUnitAvatarId; });
        // The insertion may move the vector's storage, so the iterator it returns replaces the old
        // one.
        if (target == subUnitTargets.end())
            target = subUnitTargets.insert(subUnitTargets.end(), {bonus->SubUnitAvatarId, {}});
        target->second.push_back(bonus->MemoriaSkillId);
    }
}

void MemberTab::UpdateTab()
{
    UpdateSubUnitTargets();
    const bool isEmpty = !schedule || subUnitTargets.empty();
    // Sent before the early return and for both outcomes, because a filled tab must also turn off
    // the alert that an empty one turned on.
    TownBroker::PublishIfInTown(CheckAssertMessage{isEmpty});
    if (isEmpty) {
        // Undoes the activation that the base class made just before this call.
        SetActive(false);
        return;
    }
    limitedText->Format(ServerDateTime::MoveToServerTimeZone(schedule->StartAt),
                        ServerDateTime::MoveToServerTimeZone(schedule->EndAt));
    SetupAvatarThumbnail();
    avatarThumbnailGroup->SelectedIndex(0);
    // Called directly so that the details are filled without relying on the group to announce
    // index 0, which may already be its selection. Running it twice gives the same result.
    OnChangeThumbnail(0);
}

void MemberTab::SetupAvatarThumbnail()
{
    for (size_t i = 0; i < avatarThumbnails.size(); ++i) {
        // The number of thumbnails is the limit: with five of them, three members hide the last
        // two, while a sixth member would not appear.
        const bool isShown = i < subUnitTargets.size();
        avatarThumbnails[i]->SetActive(isShown);
        if (!isShown)
            continue;
        avatarThumbnails[i]->Setup(Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(subUnitTargets[i].first));
        avatarThumbnails[i]->OnSelect(i == 0);
    }
}

void MemberTab::OnChangeThumbnail(int index)
{
    // Checked while the index is still signed; after the cast below, a negative value would become
    // a huge position.
    if (subUnitTargets.empty() || index < 0 || index >= Count(subUnitTargets))
        return;
    // These are references into subUnitTargets, so nothing further down may change that list.
    const auto& [avatarId, skillIds] = subUnitTargets[static_cast<size_t>(index)];
    selectSubUnitAvatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
    if (!selectSubUnitAvatar)
        return;
    avatarName->Setup(*selectSubUnitAvatar);
    for (size_t i = 0; i < avatarThumbnails.size(); ++i)
        avatarThumbnails[i]->OnSelect(static_cast<int>(i) == index);
    // Rows follow the order of the skill table, not of skillIds, and a skill ID listed twice still
    // adds its rows once.
    bonusEffectModels.clear();
    for (const auto& skill : Table<MemoriaSkillData>().All())
        if (Contains(skillIds, skill->Id))
            for (BonusEffectModel& row :
                 CreateBonusEffectModel(skill->GameModeGroupId, skill->DescriptionLong, isOpenPvpEx))
                bonusEffectModels.push_back(std::move(row));
    // Cells read bonusEffectModels when they are drawn, not a copy made here. The index check
    // covers a cell whose position lies beyond a list that has since become shorter.
    gridScroll->BindCells(Count(bonusEffectModels), [this](InfiniteGridCell& cell) {
        if (const auto row = cell.GetComponent<BonusEffectCell>(); row && cell.Index() < Count(bonusEffectModels))
            row->UpdateCell(bonusEffectModels[cell.Index()]);
    });
    gridScroll->Refresh();
    // Passing the current value keeps the chosen view and redraws it for the new member.
    OnChangeDimension(isThreeDimensional);
}

void MemberTab::OnChangeDimension(bool isThree)
{
    isThreeDimensional = isThree;
    twoDimensionalObject->SetActive(!isThree);
    threeDimensionalObject->SetActive(isThree);
    // The label names the view that the button leads to, so it says 2D while the three-dimensional
    // view is on.
    dimensionalChangeText->SetLocalizationKey(isThree ? localization2DKey : localization3DKey);
    // The view has been recorded by now, so a choice made without a member applies to the next one
    // selected.
    if (!selectSubUnitAvatar)
        return;
    if (!isThree) {
        avatarLarge->Setup(selectSubUnitAvatar->Id, true, false);
        return;
    }
    renderingUnitInfo = New<RenderingUnitInfo>(selectSubUnitAvatar->Id, selectSubUnitAvatar->DefaultCostumeId,
                                               selectSubUnitAvatar->DefaultHairId, true, "", true);
    renderingUnitImage->Setup(renderingUnitInfo);
}

REGISTER_COMPONENT(BonusAvatarName);
REGISTER_COMPONENT(BonusAvatarThumbnail);
REGISTER_COMPONENT(BonusEffectCell);
REGISTER_COMPONENT(MemberTab);

} // namespace Orvel::LimitedBonus

/*
 * Fills the two list tabs of the member detail, one of skills and one of arcana, each through its
 * own recycled grid scroll. A display call first replaces the tab's stored rows, then binds cells
 * whose callback reads those rows by index, so rows and binding have to change together. The skill
 * tab measures every description beforehand, because its cells differ in height. The arcanum tab
 * relies on an earlier Setup to know whose start date and collections apply, and it passes icon
 * taps on as a stream.
 */
#include "town/member/detail/sub_unit_detail_list_tabs.h"

#include "base/containers/collections.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "town/member/detail/member_detail_rules.h"
#include "town/member/detail/town_member_utility.h"
#include "town/member/status/member_skill_information_cell.h"
#include "town/memoria/arcanum/arcanum_information.h"
#include "ui/scroll/infinite_grid_scroll.h"

#include <algorithm>

namespace Orvel {

REGISTER_COMPONENT(SkillListTab);
REGISTER_COMPONENT(ArcanumListTab);

// The sizes are read once from the cell prototype and its parts, so this has to run before the
// first fill, which builds each cell size from them. The smallest description height is the
// information rectangle less its padding: a height of 120 with a padding of 20 gives 100.
void SkillListTab::OnWake()
{
    gridScroll->Initialize();
    cellWidth = gridScroll->Settings().CellPrototype()->GetRectTransform()->Size().x;
    titleHight = titleLayout->Size().y + spacingLayout->Size().y;
    descriptionMinHight = informationLayout->Size().y - informationVerticalPadding;
}

// The breakthrough comes with the rows here, as OwnSkillsOf decides both. Only the type of the
// first argument separates this form from the one that takes a breakthrough and an avatar, so a
// caller has to pass a real bool.
void SkillListTab::UpdateDisplay(bool grayout, int avatarId)
{
    MemberDetail::SkillLists lists = MemberDetail::OwnSkillsOf(avatarId);
    activeSkillDataList = std::move(lists.Active);
    passiveSkillDataList = std::move(lists.Passive);
    breakthrough = lists.Breakthrough;
    isGrayout = grayout;
    Fill();
}

void SkillListTab::UpdateDisplay(bool grayout, int shownBreakthrough, int avatarId)
{
    MemberDetail::SkillLists lists = MemberDetail::AllSkillsOf(avatarId);
    activeSkillDataList = std::move(lists.Active);
    passiveSkillDataList = std::move(lists.Passive);
    // Replaces the breakthrough that came with the full list, so that the cells are set up with
    // the one the caller shows.
    breakthrough = shownBreakthrough;
    isGrayout = grayout;
    Fill();
}

void SkillListTab::UpdateDisplay(int shownBreakthrough, int avatarId)
{
    MemberDetail::SkillLists lists = MemberDetail::SkillsUpTo(avatarId, shownBreakthrough);
    activeSkillDataList = std::move(lists.Active);
    passiveSkillDataList = std::move(lists.Passive);
    breakthrough = shownBreakthrough;
    isGrayout = false;
    Fill();
}

// Writes the text into the hidden measuring label, so each call overwrites the last one's text
// although the method is const. With a minimum of 100, a padding of 20 and a scale of 1, a
// description of 140 gives 160 and one of 30 gives 120; index 0 adds the title and its spacing.
float SkillListTab::GetHeightOfCell(int index, const std::string& description) const
{
    descriptionText->SetText(description);
    float height = std::max(descriptionMinHight, descriptionText->PreferredHeight());
    height = (height + informationVerticalPadding) * informationLayout->LocalScale().y;
    return index == 0 ? height + titleHight : height;
}

void SkillListTab::Fill()
{
    std::vector<Vector2> sizes;
    for (size_t i = 0; i < activeSkillDataList.size(); ++i) {
        const auto level = activeSkillDataList[i]->BattleSkillLevel();
        sizes.emplace_back(cellWidth, GetHeightOfCell(static_cast<int>(i), level ? level->BaseSkillEffectText : ""));
    }
    // Counts from 0 again, so that the first passive skill also gets the title's height.
    for (size_t j = 0; j < passiveSkillDataList.size(); ++j) {
        const auto skill = passiveSkillDataList[j]->PassiveSkill();
        sizes.emplace_back(cellWidth, GetHeightOfCell(static_cast<int>(j), skill ? skill->Text : ""));
    }
    // Set before the cells are bound, since OnUpdateCell splits the grid's single index range at
    // this point.
    passiveSkillIndex = static_cast<int>(activeSkillDataList.size());
    gridScroll->BindCells(sizes, [this](InfiniteGridCell& cell) { OnUpdateCell(cell); });
    gridScroll->Refresh();
    gridScroll->ScrollToTop();
    if (isFirstView)
        return;
    // The cells' own layout settles in the next frame, and would leave the list short of its top.
    firstViewTimer = RunNextFrame(this, [this] { gridScroll->ScrollToTop(); });
    // Turns true after the first fill, so later fills return above and start no timer.
    isFirstView = true;
}

void SkillListTab::OnUpdateCell(InfiniteGridCell& cell) const
{
    auto* const skillCell = &dynamic_cast<MemberSkillInformationCell&>(cell);
    const int index = cell.Index();
    // With three active and two passive skills the split is 3: index 2 is the last active skill,
    // shown with number 3, and index 4 is the passive row 1. Index 3 opens the passive section and
    // so carries its title.
    if (index < passiveSkillIndex) {
        if (activeSkillDataList.empty())
            return;
        skillCell->Setup(*At(activeSkillDataList, index), breakthrough, isGrayout, index == 0, index + 1);
        return;
    }
    if (passiveSkillDataList.empty())
        return;
    skillCell->Setup(*At(passiveSkillDataList, index - passiveSkillIndex), breakthrough, isGrayout,
                     index == passiveSkillIndex);
}

void ArcanumListTab::OnWake()
{
    gridScroll->Initialize();
    gridScroll->OnCellAction(ArcanumInformation::ConditionAction).Subscribe(this, [this](int index) {
        if (const auto condition = ArcanumInformation::TappedConditionAt(gridScroll->GetCellList(), index))
            conditionTapped.Publish(*condition);
    });
}

// Absent collections become empty ones, so the cells can be given them without a check. Has to run
// before UpdateDisplay, which picks the start date by the flag stored here.
void ArcanumListTab::Setup(const std::optional<std::vector<Ref<MemoriaMemoria>>>& memorias,
                           const std::optional<std::vector<Ref<UnitPlayerAvatar>>>& avatars,
                           const std::optional<std::vector<int>>& openArcanumIds, DateTimeOffset startAt,
                           bool otherPlayer)
{
    otherPlayerMemorias = memorias.value_or(std::vector<Ref<MemoriaMemoria>>{});
    otherPlayerAvatars = avatars.value_or(std::vector<Ref<UnitPlayerAvatar>>{});
    otherPlayerOpenArcanumIds = openArcanumIds.value_or(std::vector<int>{});
    otherPlayerStartAt = startAt;
    isOtherPlayer = otherPlayer;
    SetEmptyMessage(false);
}

void ArcanumListTab::Close()
{
    SetEmptyMessage(false);
}

void ArcanumListTab::UpdateDisplay(bool grayout, int avatarId)
{
    isGrayout = grayout;
    models.clear();
    // Another player's arcana are looked up from the start date given to Setup, the player's own
    // from the player entity, or from a default date while there is no such entity.
    DateTimeOffset start = otherPlayerStartAt;
    if (!isOtherPlayer) {
        const auto player = EntityRepository::GetOrNull<PlayerEntity>();
        start = player ? player->StartAt : DateTimeOffset();
    }
    models = TownMemberUtility::GetArcanaOfAvatar(start, avatarId);
    gridScroll->BindCells(static_cast<int>(models.size()), [this](InfiniteGridCell& cell) { OnUpdateCell(cell); });
    gridScroll->Refresh();
    gridScroll->ScrollToTop();
    SetEmptyMessage(models.empty());
}

void ArcanumListTab::SetEmptyMessage(bool isShown)
{
    if (emptyMessage->IsActiveSelf() != isShown)
        emptyMessage->SetActive(isShown);
}

void ArcanumListTab::OnUpdateCell(InfiniteGridCell& cell) const
{
    const auto information = dynamic_cast<ArcanumInformation*>(&cell);
    const auto& arcanum = At(models, cell.Index());
    if (isOtherPlayer)
        information->SetupForOtherPlayer(arcanum, otherPlayerAvatars, otherPlayerMemorias, otherPlayerOpenArcanumIds,
                                         isGrayout, true);
    else
        information->Setup(arcanum, isGrayout, true);
}

} // namespace Orvel

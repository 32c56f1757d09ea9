/*
 * Lists the lottery groups as banners in a scroll and keeps one of them selected. A tap goes from
 * the cell to the scroll, which reports its index, and the menu turns that into an id, redraws the
 * cells and publishes the choice. selectId is the one record of the selection; the cells get
 * theirs from it at each Refresh.
 */
#include "town/lottery/top/gacha_top_side_menu.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/resource_paths.h"
#include "masterdata/text_utility.h"
#include "messages/town_broker.h"
#include "network/apis/lottery/gacha_records.h"
#include "town/lottery/gacha_messages.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel::Lottery {

void GachaTopSideMenuCell::OnWake()
{
    // The selected banner is already shown.
    banner->Button()->OnClickUp().Subscribe(this, [this] {
        if (menuGroup && !selected->IsActiveSelf())
            ReportTap();
    });
}

void GachaTopSideMenuCell::Setup(const Ref<GachaMenuMenuGroup>& group, bool isSelected)
{
    // Set ahead of the early return, because a change of selection binds the same group again and
    // the mark still has to move.
    selected->SetActive(isSelected);
    if (menuGroup == group)
        return;
    menuGroup = group;
    banner->SetupTextureLoader(ResourcePaths::Format(PathType::GachaBanner, group->id));
    if (group->HasEndAt)
        banner->SetupRemainingTime(group->EndAt);
    else
        banner->RemainingTimeGo()->SetActive(false);
    badge->SetActive(group->is_free_playable);
    // A rank-up lottery's next reset takes the place of its end.
    const bool isResetShown = group->GachaType() == GachaType::rankup_gacha && group->HasResetAt;
    // Comes after the end time has been set up, so that it can hide it. A rank-up group with both
    // times shows the reset alone; one without a reset keeps its end time.
    rankupResetTimeRoot->SetActive(isResetShown);
    if (isResetShown) {
        rankupResetTimeText->SetText(TimeUtility::GetRemainingTimeString(group->ResetAt));
        banner->RemainingTimeGo()->SetActive(false);
    }
}

void GachaTopSideMenu::OnWake()
{
    scroll->Initialize();
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        // The index comes from the scroll, so it is checked against the groups held now.
        if (IsInRange(menuGroups, index))
            UpdateSelectSideMenu(menuGroups[static_cast<size_t>(index)]->id);
    });
    animations = GetComponents<TweenAnimation>();
}

void GachaTopSideMenu::Setup(std::vector<Ref<GachaMenuMenuGroup>> groups,
                             const Ref<GachaMenuMenuGroup>& selectMenuGroup)
{
    menuGroups = std::move(groups);
    // 0 stands for no selection. Setup does not publish the selection; UpdateSelectSideMenu does.
    selectId = selectMenuGroup ? selectMenuGroup->id : 0;
    Refresh();
    const auto at = std::find(menuGroups.begin(), menuGroups.end(), selectMenuGroup);
    // A selected group that is not in the list, or none at all, puts the scroll at the top.
    if (at == menuGroups.end())
        scroll->ScrollToTop();
    else
        scroll->ScrollToViewIndex(static_cast<int>(at - menuGroups.begin()), true);
    for (const Handle<TweenAnimation>& animation : animations)
        animation->Rewind();
}

void GachaTopSideMenu::ChangeSideMenu(int id)
{
    const auto at =
        std::find_if(menuGroups.begin(), menuGroups.end(), [id](const auto& group) { return group->id == id; });
    // An unknown id changes nothing: no scrolling, no new selection and no message.
    if (at == menuGroups.end())
        return;
    scroll->ScrollToViewIndex(static_cast<int>(at - menuGroups.begin()), true);
    UpdateSelectSideMenu(id);
}

void GachaTopSideMenu::UpdateSelectSideMenu(int id)
{
    // Must come before Refresh, whose binding compares each group with it; the other way round the
    // mark would stay on the old banner.
    selectId = id;
    Refresh();
    TownBroker::PublishIfInTown(UpdateSelectSideMenuMessage{id});
}

void GachaTopSideMenu::Refresh()
{
    scroll->Bind<GachaTopSideMenuCell>(menuGroups,
                                       [this](GachaTopSideMenuCell& cell, const Ref<GachaMenuMenuGroup>& group) {
                                           cell.Setup(group, group->id == selectId);
                                       });
}

REGISTER_COMPONENT(GachaTopSideMenuCell);
REGISTER_COMPONENT(GachaTopSideMenu);

} // namespace Orvel::Lottery

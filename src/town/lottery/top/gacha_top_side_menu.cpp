#include "town/lottery/top/gacha_top_side_menu.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/text_utility.h"
#include "network/apis/lottery/gacha_records.h"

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
    rankupResetTimeRoot->SetActive(isResetShown);
    if (isResetShown) {
        rankupResetTimeText->SetText(TimeUtility::GetRemainingTimeString(group->ResetAt));
        banner->RemainingTimeGo()->SetActive(false);
    }
}

REGISTER_COMPONENT(GachaTopSideMenuCell);

} // namespace Orvel::Lottery

#include "town/lottery/top/gacha_top_side_menu.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "network/apis/lottery/gacha_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Lottery {

void GachaTopSideMenuCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void GachaTopSideMenuCell::Setup(const Ref<GachaMenuMenuGroup>& group, bool isSelected)
{
    kindText->SetLocalizationKey(fmt::format("TownGachaTopLayer-Kind-{}", ToString(group->GachaType())));
    termText->SetActive(group->HasEndAt || group->HasResetAt);
    if (group->HasResetAt) {
        termText->SetLocalizationKey("TownGachaTopLayer-ResetAt");
        termText->Set(group->ResetAt);
    } else if (group->HasEndAt) {
        termText->SetLocalizationKey("TownGachaTopLayer-EndAt");
        termText->Set(group->EndAt);
    }
    freeBadge->SetActive(group->is_free_playable);
    selectedFrame->SetActive(isSelected);
}

REGISTER_COMPONENT(GachaTopSideMenuCell);

} // namespace Orvel::Lottery

#include "town/guild/grouplinks/group_links_cells.h"

#include "base/containers/collections.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/resource_paths.h"
#include "network/entities/guild/group_links_entity.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::GroupLinks {

void GroupLinksBannerCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void GroupLinksBannerCell::Setup(const GroupLinksBannerCellModel& cellModel)
{
    model = cellModel;
    const GroupLinksCache& board = *model->GroupLinks;
    bannerText->Format(model->SetCardsNum, model->MaxCardsNum);
    activeTag->SetActive(model->HasActivationSkill);
    inactiveTag->SetActive(!model->HasActivationSkill);
    banner->LoadAssetBundle(ResourcePaths::Format(PathType::MosaicBoardBanner, board.GroupLinksId), true, true);
    const auto frameCardIds = Select(board.GroupLinksFrames, [](const auto& frame) { return frame->GroupLinksCardId; });
    badge->SetActive(
        EntityRepository::Get<GroupLinksEntity>()->BadgeInfo.BorrowCardBadge.IsMatchCondition(frameCardIds));
    supportIcon->SetActive(model->IsBorrow);
    UpdateSkillInfo();
}

void GroupLinksBannerCell::UpdateSkillInfo()
{
    const ShownGroupLinksSkill shown(*model->GroupLinks);
    skillDescription->SetText(shown.Description);
    if (!shown.IsReached()) {
        descriptionColor->SetAmount();
        skillRank->SetColor(disableColor);
        skillRank->SetLocalizationKey(disableRankKey);
        skillRank->Format(shown.Rank, shown.TierCount);
        skillLevel->SetLocalizationKey(disableLevelKey);
        return;
    }
    descriptionColor->SetAmount(1);
    skillRank->SetColor(enableColor);
    skillRank->SetLocalizationKey(enableRankKey);
    skillRank->Format(shown.Rank, shown.TierCount);
    skillLevel->SetLocalizationKey(enableLevelKey);
    skillLevel->Format(model->GroupLinks->TotalFrameSetCardLevel());
}

void GroupLinksSelectCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] {
        chosenMark->SetActive(true);
        ReportTap();
    });
}

void GroupLinksSelectCell::Setup(const Ref<GroupLinksSelectCellModel>& model)
{
    model->Index = Index();
    thumbnail->Setup(false, model->GroupLinksCardId, 0, false);
    supportMark->SetActive(!model->IsSelf);
    chosenMark->SetActive(model->IsSelected);
    frameMark->SetActive(model->IsDefaultSelected);
    playerName->GetObject()->SetActive(!model->PlayerName.empty());
    playerName->SetText(model->PlayerName);
    levelText->Format(model->Level);
}

REGISTER_COMPONENT(GroupLinksBannerCell);
REGISTER_COMPONENT(GroupLinksSelectCell);

} // namespace Orvel::GroupLinks

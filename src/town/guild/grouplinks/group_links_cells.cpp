/*
 * Fills the cells of the board, card and skill lists and handles their taps. Cells with a button
 * subscribe to it in OnWake and take their data in Setup, so a handler that needs an id reads what
 * the latest Setup wrote. Some taps are passed on through ReportTap, while the board link and the
 * detail card open a view themselves. The two detail tabs build sorted rows from the cache and
 * bind them to their own scrolls.
 */
#include "town/guild/grouplinks/group_links_cells.h"

#include "base/containers/collections.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/resource_paths.h"
#include "network/entities/guild/group_links_entity.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel::GroupLinks {

void GroupLinksBannerCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void GroupLinksBannerCell::Setup(const GroupLinksBannerCellModel& cellModel)
{
    // Assigned before anything else, since UpdateSkillInfo reads this kept copy and not the
    // argument.
    model = cellModel;
    const GroupLinksCache& board = *model->GroupLinks;
    bannerText->Format(model->SetCardsNum, model->MaxCardsNum);
    activeTag->SetActive(model->HasActivationSkill);
    inactiveTag->SetActive(!model->HasActivationSkill);
    banner->LoadAssetBundle(ResourcePaths::Format(PathType::MosaicBoardBanner, board.GroupLinksId), true, true);
    const auto frameCardIds = Select(board.GroupLinksFrames, [](const auto& frame) { return frame->GroupLinksCardId; });
    // The badge is matched against the cards of all the board's frames, filled or not.
    badge->SetActive(
        EntityRepository::Get<GroupLinksEntity>()->BadgeInfo.BorrowCardBadge.IsMatchCondition(frameCardIds));
    supportIcon->SetActive(model->IsBorrow);
    UpdateSkillInfo();
}

// Both branches set the amount, colour and keys, so a cell set up again keeps none of these from
// its last board. The key goes in before Format, so the numbers go to the text just chosen: rank 2
// of 5 passes 2 and 5. The level text of a tier not reached takes no number.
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
        // Turned on before the report, so whatever handles the tap has the last word on the mark.
        chosenMark->SetActive(true);
        ReportTap();
    });
}

void GroupLinksSelectCell::Setup(const Ref<GroupLinksSelectCellModel>& model)
{
    // Writes the cell's position back into the shared model, so whoever holds the model can tell
    // which cell it was given to.
    model->Index = Index();
    thumbnail->Setup(false, model->GroupLinksCardId, 0, false);
    supportMark->SetActive(!model->IsSelf);
    chosenMark->SetActive(model->IsSelected);
    frameMark->SetActive(model->IsDefaultSelected);
    playerName->GetObject()->SetActive(!model->PlayerName.empty());
    playerName->SetText(model->PlayerName);
    levelText->Format(model->Level);
}

void GroupLinksCardListCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void GroupLinksCardListCell::Setup(const GroupLinksCardListCellModel& model)
{
    const GroupLinksPlayerGroupLinksCard& card = *model.PlayerCard;
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    levelText->Format(card.level, card.MaxLevel());
    thumbnail->Setup(false, card.group_links_card_id, card.fragment_quantity);
    badge->SetActive(boards->BadgeInfo.EnhanceBadge.IsMatchCondition(card.group_links_card_id));
    // Needs both conditions: no fragment can be requested at present, and this card is the one
    // last requested. The id alone would keep the icon on once requests are open again.
    requestIcon->SetActive(!boards->IsGroupLinksFragmentRequestable() &&
                           boards->CurrentRequestGroupLinksCardId == card.group_links_card_id);
}

// Goes back to a board screen when PopTo succeeds, and pushes a new one otherwise. The filter
// holds this board alone, so the screen gets no other board to page to.
void GroupLinksBoardLinkCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        const auto board = New<TownGroupLinksProperties>();
        board->SetSelectGroupLinksId(groupLinksId);
        board->SetFilteredGroupLinksIds({groupLinksId});
        ViewDirector& director = ViewDirector::Current();
        if (!director.PopTo(ViewNames::TownGroupLinks, false, board))
            director.Push(ViewNames::TownGroupLinks, board);
    });
}

void GroupLinksBoardLinkCell::Setup(const GroupLinksData& board)
{
    groupLinksId = board.Id;
    button->SetLabelText(board.Name);
}

void DetailCardListCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] {
        const auto frame = New<TownGroupLinksSelectDialogProperties>();
        frame->SetGroupLinksId(groupLinksId);
        frame->SetGroupLinksCardId(groupLinksCardId);
        ViewDirector::Current().Push(ViewNames::TownGroupLinksSelectDialog, frame);
    });
}

// A level below 1 is shown as an empty frame, whose text takes the maximum alone: level 0 of 5
// passes 5, while level 3 of 5 passes 3 and 5.
void DetailCardListCell::Setup(const DetailCardListCellModel& model)
{
    groupLinksId = model.GroupLinksId;
    groupLinksCardId = model.GroupLinksCardId;
    if (model.CurrentLevel < 1) {
        levelText->SetLocalizationKey(emptyLevelLocalizationKey);
        levelText->Format(model.MaxLevel);
    } else {
        levelText->SetLocalizationKey(levelLocalizationKey);
        levelText->Format(model.CurrentLevel, model.MaxLevel);
    }
    cardName->SetText(model.CardName);
    borrowIcon->SetActive(model.IsBorrow);
    if (model.IsSet)
        colorAmount->SetAmount(1);
    else
        colorAmount->SetAmount();
    thumbnail->Setup(false, model.GroupLinksCardId, model.Quantity);
}

// Gives three looks: a tier above the current one is locked, the current one is active and shows
// the total level, and one below it has neither mark. The level text is filled even while its
// group is hidden.
void DetailSkillListCell::Setup(const DetailSkillListCellModel& model)
{
    lockIcon->SetActive(!model.IsOpened);
    activeIcon->SetActive(model.IsActivation);
    levelGroup->SetActive(model.IsActivation);
    unlockText->Format(model.Skill->EffectiveNumberOfCards);
    if (model.IsActivation)
        colorAmount->SetAmount(1);
    else
        colorAmount->SetAmount();
    rankText->Format(model.Rank);
    totalLevelText->Format(model.SumLevel);
    descriptionText->SetText(model.Skill->SkillDescriptionLong());
}

void DetailCardListTab::OnWake()
{
    scroll->Initialize();
}

void DetailSkillListTab::OnWake()
{
    scroll->Initialize();
}

// The rows are built and sorted anew from the cache on each call, so calling it again after the
// board has changed brings both the list and the count up to date.
void DetailCardListTab::Setup(const GroupLinksCache& cache)
{
    scroll->Bind<DetailCardListCell>(SortedFrames(cache));
    titleText->Format(cache.GroupLinksName);
    setCountText->Format(cache.TotalFrameSetCardCount(), cache.MaxFrameSetCardCount);
}

void DetailSkillListTab::Setup(const GroupLinksCache& cache)
{
    scroll->Bind<DetailSkillListCell>(SortedTiers(cache));
    titleText->Format(cache.GroupLinksName);
    setCountText->Format(cache.TotalFrameSetCardCount(), cache.MaxFrameSetCardCount);
}

void GroupLinksSkillCell::Setup(const GroupLinksSkillCellModel& model)
{
    nameText->SetText(model.GroupLinksName);
    // Validity is checked before the inner row is dereferenced. An invalid skill gets an empty
    // description, while its level and rank are still written.
    descriptionText->SetText(model.Skill.IsValid() ? model.Skill.Skill->SkillDescriptionLong() : "");
    levelText->Format(model.SumLevel);
    rankText->Format(model.Skill.Rank);
}

REGISTER_COMPONENT(GroupLinksBannerCell);
REGISTER_COMPONENT(GroupLinksCardListCell);
REGISTER_COMPONENT(GroupLinksBoardLinkCell);
REGISTER_COMPONENT(DetailCardListCell);
REGISTER_COMPONENT(DetailSkillListCell);
REGISTER_COMPONENT(DetailCardListTab);
REGISTER_COMPONENT(DetailSkillListTab);
REGISTER_COMPONENT(GroupLinksSkillCell);
REGISTER_COMPONENT(GroupLinksSelectCell);

} // namespace Orvel::GroupLinks

/*
 * Lets the player choose which copy of a card fills a board's frame. The own row is built from
 * local entity data, then a request brings the guild members' copies, and its answer merges, sorts
 * and binds the rows; nothing is listed before that answer. A tap moves the selection among the
 * models, and OnSet sends the selected one and closes the dialog when the reply arrives. An entity
 * update sets isResumeRefresh, and the next resume builds the rows anew by the same two steps.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/boards/mosaic_board_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/text_utility.h"
#include "masterdata/units/character.h"
#include "messages/guild_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/group_links.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "town/guild/grouplinks/group_links_cells.h"
#include "town/guild/grouplinks/group_links_gacha_properties.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::GroupLinks {
namespace {

using Candidate = Ref<GroupLinksSelectCellModel>;

/// Which card fills one frame of a board: the player's own, or a guild member's copy. Also the way to the card's
/// enhancement, to a request for its fragments and to the lottery that carries it.
class TownGroupLinksSelectDialogLayer final : public ViewLayerOf<TownGroupLinksSelectDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnRefreshRequested() override;

    int BoardId() const { return GetProperties()->GroupLinksId(); }
    int CardId() const { return GetProperties()->GroupLinksCardId(); }
    void CreateMyCellModelIfNeeded();
    void CreateOtherCellModel();
    void OnGroupLinksGuildMemberCardListResponse(const GroupLinksGuildMemberCardListResponse& response);
    void ReturnedBorrowingCard(const Ref<GroupLinksReturnedBorrowingCard>& returned);
    void SetupScroll();
    void Select(int index);
    void OnSet();
    void OnRequest();
    void OnClickGroupLinksEnhanceButton();
    void OnClickGroupLinksGachaButton();
    void UpdateBadge() const;
    void OnClosed() { PopOwnView(); }

    std::string nextRequestableAtLocalizationKey = "TownGroupLinksSelectDialogLayer-10";
    std::string noMyCardLocalizationKey = "TownGroupLinksSelectDialogLayer-11";
    std::string notFoundGachaLocalizationKey = "TownGroupLinksSelectDialogLayer-toast";
    std::string changeBorrowCardByOtherFrameLocalizationKey = "TownGroupLinksSelectDialogLayer-13";
    std::string changeBorrowCardByMyCardLocalizationKey = "TownGroupLinksSelectDialogLayer-14";
    std::string returnedBorrowingCardLocalizationKey = "TownGroupLinksSelectDialogLayer-15";
    Handle<Text> groupLinksCardName;
    Handle<Text> characterName;
    Handle<EngineObject> emptyListAlert;
    Handle<EngineObject> badge;
    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    Handle<CommonPushButton> groupLinksGachaButton;
    Handle<CommonPushButton> groupLinksEnhanceButton;
    FIELDS(nextRequestableAtLocalizationKey, noMyCardLocalizationKey, notFoundGachaLocalizationKey,
           changeBorrowCardByOtherFrameLocalizationKey, changeBorrowCardByMyCardLocalizationKey,
           returnedBorrowingCardLocalizationKey, groupLinksCardName, characterName, emptyListAlert, badge, dialog,
           scroll, groupLinksGachaButton, groupLinksEnhanceButton)

    Handle<CommonDialogButton> setButton;
    Handle<CommonDialogButton> groupLinksRequestButton;
    // The frame on this board that takes the card; the list request and both set requests carry
    // it. It stays 0 when no frame matches.
    int frameId = 0;
    // As of the last CreateMyCellModelIfNeeded. Without an own copy, enhancement and the request
    // for fragments answer with a toast.
    bool hasMyCard = false;
    /// 0 while the player has seen no lottery that carries the card.
    int groupLinksGachaId = 0;
    // The own row, if there is one, stands before the members' copies. SetupScroll gives each
    // model its position here as Index.
    std::vector<Candidate> cellModels;
    /// What filled the frame when the list was laid out.
    Candidate firstSelectedCellModel;
    // The first borrowed card on this board when the list's answer came, kept so that OnSet can
    // compare it with the newly borrowed one.
    std::optional<GroupLinksFrameCard> currentBorrowingCard;
    bool isResumeRefresh = false;
};

void TownGroupLinksSelectDialogLayer::InitializeOnce()
{
    Broker::Receive<UpdateGroupLinksEntity>().Subscribe(this, [this] { isResumeRefresh = true; });
    emptyListAlert->SetActive(false);
    badge->SetActive(false);

    const auto card = Table<GroupLinksCardData>().FirstOrDefaultWithErrorLog(CardId());
    if (card) {
        // A card may have frames on several boards, so the one on the board being shown is picked:
        // with frames on boards 2 and 5 and a BoardId() of 5, the second gives frameId.
        if (const auto frame =
                TryFirst(card->Frames(), [&](const auto& each) { return each->GroupLinksId == BoardId(); }))
            frameId = (*frame)->Id;
        groupLinksCardName->SetText(card->BrowseName());
        characterName->SetText(card->Character() ? card->Character()->Name : "");
    }

    setButton = dialog->GetCommonDialogButton(ButtonType::Normal2);
    groupLinksRequestButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
    // Nothing can be set until a tap picks a row other than the one in the frame; Select then
    // turns the button on.
    setButton->SetInteractable(false);

    scroll->Initialize();
    scroll->OnCellTapped().Subscribe(this, [this](int index) { Select(index); });

    groupLinksGachaButton->OnClickUp().Subscribe(this, [this] { OnClickGroupLinksGachaButton(); });
    // The click stays subscribed whatever the colour, and answers with a toast while no lottery is
    // known.
    groupLinksGachaButton->SetColor(false);
    groupLinksEnhanceButton->OnClickUp().Subscribe(this, [this] { OnClickGroupLinksEnhanceButton(); });

    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    setButton->GetButton()->OnClickUp().Subscribe(this, [this] { OnSet(); });
    groupLinksRequestButton->GetButton()->OnClickUp().Subscribe(this, [this] { OnRequest(); });
    dialog->Open();
}

// The order matters: the first call replaces cellModels as a whole, and the answer to the second
// is merged with the own row found there.
void TownGroupLinksSelectDialogLayer::OnLayerAppearOnce()
{
    CreateMyCellModelIfNeeded();
    CreateOtherCellModel();
}

// Starts the list with the player's own copy and colours the buttons that depend on it. Without a
// copy cellModels is left alone, so a caller that rebuilds the list must clear it first.
void TownGroupLinksSelectDialogLayer::CreateMyCellModelIfNeeded()
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    const auto own = boards->GetPlayerGroupLinksCard(CardId());
    hasMyCard = static_cast<bool>(own);
    groupLinksEnhanceButton->SetColor(hasMyCard);
    // The colour follows the same two conditions that OnRequest checks, so a click that would be
    // refused can be told beforehand.
    groupLinksRequestButton->GetButton()->SetColor(hasMyCard && boards->IsGroupLinksFragmentRequestable());
    if (!own) {
        badge->SetActive(false);
        return;
    }
    // The own copy counts as chosen unless the board holds this card as a loan.
    const bool isSelected = !boards->GetGroupLinksCache(BoardId())->IsBorrowCard(CardId());
    cellModels = {New<GroupLinksSelectCellModel>(CardId(), own->level, isSelected)};
}

// Asks for the members' copies that fit this frame. If the card is on loan now, its lender is
// named by player and world id; otherwise those two fields are not filled.
void TownGroupLinksSelectDialogLayer::CreateOtherCellModel()
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    GroupLinksGuildMemberCardListRequest request;
    request.group_links_frame_id = frameId;
    if (const auto lender = FirstOrDefault(boards->GetGroupLinksBorrowingCards(BoardId(), CardId()))) {
        request.lender_player_id = lender->player_id;
        request.lender_world_id = lender->world_id;
    }
    QueueRequest(request, this, [this](const auto& response) { OnGroupLinksGuildMemberCardListResponse(*response); });
}

void TownGroupLinksSelectDialogLayer::OnGroupLinksGuildMemberCardListResponse(
    const GroupLinksGuildMemberCardListResponse& response)
{
    // The related lottery counts only if its id is among OpenedGroupLinksGachaIds(); otherwise the
    // id keeps its value, which is 0 at first.
    if (Contains(EntityRepository::Get<GuildEntity>()->OpenedGroupLinksGachaIds(),
                 response.related_group_links_gacha_id))
        groupLinksGachaId = response.related_group_links_gacha_id;
    groupLinksGachaButton->SetColor(groupLinksGachaId != 0);

    const auto cache = EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(BoardId());
    currentBorrowingCard = TryFirst(cache->GroupLinksFrameCards, [](const auto& card) { return card.IsBorrow; });

    if (!response.card_list.empty()) {
        // The namespace is written out because the member Select(int) hides the free function of
        // the same name inside this class.
        std::vector<Candidate> members = Orvel::Select(response.card_list, [this](const auto& card) {
            return New<GroupLinksSelectCellModel>(BoardId(), CardId(), *card);
        });
        // Only the own row is carried over, so members' rows from an earlier answer are not added
        // a second time.
        const auto own = Where(cellModels, [](const Candidate& model) { return model->IsSelf; });
        // The own copy leads whatever its level, then the members follow from high to low: an own
        // card of level 3 and members' cards of 5 and 9 come out as 3, 9, 5.
        cellModels = OrderBy(Concat(own, members), Descending([](const Candidate& model) { return model->IsSelf; }),
                             Descending([](const Candidate& model) { return model->Level; }));
    }
    // Must come before SetupScroll, which notes the selected row: a loan that has ended first has
    // to pass the selection to the own copy.
    ReturnedBorrowingCard(response.returned_borrowing_card);
    SetupScroll();
    UpdateBadge();
}

// Without a valid returned card nothing happens. Otherwise the loan leaves the entity, the player
// is told, and the selection moves to the own row; if there is no such row, none stays selected.
void TownGroupLinksSelectDialogLayer::ReturnedBorrowingCard(const Ref<GroupLinksReturnedBorrowingCard>& returned)
{
    if (!returned || !returned->IsValid())
        return;
    EntityRepository::Get<GroupLinksEntity>()->Remove(returned);
    ShowLocalizedToast(this, returnedBorrowingCardLocalizationKey);
    for (const Candidate& model : cellModels) {
        if (model->IsSelf)
            model->Update(true, true);
        else
            model->Update(false, true);
    }
}

// Numbers the rows once they are sorted, as Select finds the tapped row by its Index. The row
// selected at this moment is taken for the frame's content, and null means that no listed row
// fills it.
void TownGroupLinksSelectDialogLayer::SetupScroll()
{
    for (size_t i = 0; i < cellModels.size(); ++i)
        cellModels[i]->Index = static_cast<int>(i);
    firstSelectedCellModel = FirstOrDefault(cellModels, [](const Candidate& model) { return model->IsSelected; });
    emptyListAlert->SetActive(cellModels.empty());
    scroll->Bind<GroupLinksSelectCell>(cellModels);
}

// Selects the tapped row and deselects the others. The Set button is on only for a real change:
// with row 0 in the frame, a tap on row 2 enables it and a tap back on row 0 disables it. If no
// row filled the frame, any tap enables it.
void TownGroupLinksSelectDialogLayer::Select(int index)
{
    for (const Candidate& model : cellModels)
        model->Update(model->Index == index, false);
    setButton->SetInteractable(!firstSelectedCellModel || firstSelectedCellModel->Index != index);
    scroll->Refresh();
}

// Sends the selected copy to the frame. The own copy needs just the frame id, while a member's
// copy is named by player and world id as well. The dialog closes on the reply, not on the click.
void TownGroupLinksSelectDialogLayer::OnSet()
{
    const Candidate chosen = FirstOrDefault(cellModels, [](const Candidate& model) { return model->IsSelected; });
    if (!chosen)
        return;
    if (chosen->IsSelf) {
        GroupLinksSetMyCardRequest request;
        request.group_links_frame_id = frameId;
        QueueRequest(request, this, [this](const auto&) { OnClosed(); });
        return;
    }
    GroupLinksSetMemberCardRequest request;
    request.group_links_frame_id = frameId;
    request.borrowing_player_id = chosen->BorrowingPlayerId;
    request.borrowing_world_id = chosen->BorrowingWorldId;
    QueueRequest(request, this, [this](const auto& response) {
        const auto boards = EntityRepository::Get<GroupLinksEntity>();
        const auto& returned = response->returned_borrowing_card;
        // At most one toast is shown, and a returned loan of a card that the player owns goes
        // first. Otherwise the card borrowed before is compared with the new one: after card 12, a
        // loan of card 15 gives the second toast, while card 12 from another member gives none.
        if (returned && boards->GetPlayerGroupLinksCard(returned->group_links_card_id))
            ShowLocalizedToast(this, changeBorrowCardByMyCardLocalizationKey);
        else if (currentBorrowingCard && response->borrowing_card &&
                 currentBorrowingCard->GroupLinksCardId != response->borrowing_card->group_links_card_id)
            ShowLocalizedToast(this, changeBorrowCardByOtherFrameLocalizationKey);
        OnClosed();
    });
}

void TownGroupLinksSelectDialogLayer::OnRequest()
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    // Ownership is tested before the waiting time, so a player without the card is told that and
    // not the time left.
    if (!hasMyCard)
        return ShowLocalizedToast(this, noMyCardLocalizationKey);
    if (!boards->IsGroupLinksFragmentRequestable())
        return ShowLocalizationFormatToast(this, nextRequestableAtLocalizationKey,
                                           TimeUtility::GetRemainingTimeString(boards->NextRequestableTimeSpan()));
    const auto request = New<TownGroupLinksFragmentRequestDialogProperties>();
    request->SetGroupLinksCardId(CardId());
    Director().Push(ViewNames::TownGroupLinksFragmentRequestDialog, request);
}

void TownGroupLinksSelectDialogLayer::OnClickGroupLinksEnhanceButton()
{
    if (!hasMyCard)
        return ShowLocalizedToast(this, noMyCardLocalizationKey);
    const auto enhance = New<TownGroupLinksEnhanceDialogProperties>();
    enhance->SetGroupLinksCardId(CardId());
    Director().Push(ViewNames::TownGroupLinksEnhanceDialog, enhance);
}

void TownGroupLinksSelectDialogLayer::OnClickGroupLinksGachaButton()
{
    if (groupLinksGachaId == 0)
        return ShowLocalizedToast(this, notFoundGachaLocalizationKey);
    const auto lottery = New<GroupLinksGacha::GroupLinksGachaProperties>();
    lottery->SetTransitionSelectGachaIds({groupLinksGachaId});
    lottery->SetIsShowToastIfNotFound(1);
    // A new view is pushed only if PopTo reports that it could not go back to a lottery view, so
    // one that is already open is used again.
    if (!Director().PopTo(ViewNames::TownGroupLinksGachaTop, false, lottery))
        Director().Push(ViewNames::TownGroupLinksGachaTop, lottery);
}

// Removes the card from the loan badges, shows or hides the dialog's own badge, then publishes the
// card's id. The message goes last, so a listener that reads BadgeInfo finds the entry gone. The
// method can be const because it changes the shared entity and no member.
void TownGroupLinksSelectDialogLayer::UpdateBadge() const
{
    GroupLinksBadgeInfo& badges = EntityRepository::Get<GroupLinksEntity>()->BadgeInfo;
    badges.BorrowCardBadge.Remove(CardId());
    badge->SetActive(badges.EnhanceBadge.IsMatchCondition(CardId()));
    Broker::Publish(MosaicBoardThumbnailBadgeMessage{{CardId()}});
}

/// The board below reads itself again, and this frame with it when opened anew.
void TownGroupLinksSelectDialogLayer::OnRefreshRequested()
{
    // TownGroupLinksLayer::HearRefresh takes this answer and has the board redrawn on its resume.
    const auto answer = New<PopCommonDialogProperties>();
    answer->SetIsRefresh(true);
    PopOwnView(answer);
}

void TownGroupLinksSelectDialogLayer::OnLayerResumeFrom(const std::string& /*viewName*/,
                                                        const Ref<Properties>& /*result*/)
{
    // Without an entity update, the rows and a selection not yet sent stay as they were.
    if (!isResumeRefresh)
        return;
    isResumeRefresh = false;
    // Cleared first, because CreateMyCellModelIfNeeded leaves the old rows standing when the
    // player has no copy; the empty bind takes them off the screen until the answer brings new
    // ones.
    cellModels.clear();
    scroll->Bind<GroupLinksSelectCell>(cellModels);
    CreateMyCellModelIfNeeded();
    // Until the answer reaches SetupScroll, firstSelectedCellModel still tells what filled the
    // frame in the former layout, and the test below relies on that.
    CreateOtherCellModel();
    // A frame that stood empty may take what she gained meanwhile, her own card chosen at once; with nothing chosen,
    // Set would have nothing to set.
    setButton->SetInteractable(!firstSelectedCellModel &&
                               Orvel::Any(cellModels, [](const Candidate& model) { return model->IsSelected; }));
}

REGISTER_COMPONENT(TownGroupLinksSelectDialogLayer);

} // namespace
} // namespace Orvel::GroupLinks

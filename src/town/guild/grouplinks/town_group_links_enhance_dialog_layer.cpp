/*
 * Shows one card's level and fragments, and sends the request that raises it. UpdateUI is the
 * single place that turns the card's record into texts, colours and button states; it runs at
 * opening, after a successful level-up, and on resuming when the entity has reported a change. The
 * record is shared with the entity, so a level-up is written there first and then redrawn from
 * here. Requests for fragments and the full-screen photo are left to other views.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/text_utility.h"
#include "messages/guild_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/group_links.h"
#include "network/entities/guild/group_links_entity.h"
#include "town/archive/still_full_screen_properties.h"
#include "town/guild/grouplinks/group_links_cells.h"
#include "town/guild/grouplinks/group_links_effect_panels.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::GroupLinks {
namespace {

/// Raises one of the player's cards a level with its fragments, and leads to the boards that hold it, its photo and a
/// request for more fragments.
class TownGroupLinksEnhanceDialogLayer final : public ViewLayerOf<TownGroupLinksEnhanceDialogProperties> {
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    int CardId() const { return GetProperties()->GroupLinksCardId(); }
    void UpdateUI();
    void InitializeBoardLinkScroll();
    void OnClickEnhance();
    void OnClickFragmentRequestButton();
    void OnClickExpandingButton();
    void DimRequestButton();

    std::string onRequestLocalizationKey = "TownGroupLinksEnhanceDialogLayer-13";
    std::string shortageLocalizationKey = "TownGroupLinksEnhanceDialogLayer-14";
    std::string nextRequestableAtLocalizationKey = "TownGroupLinksEnhanceDialogLayer-15";
    Color defaultColor = Color::FromBytes(55, 47, 87);
    Color shortageColor = Color::FromBytes(232, 56, 79);
    Handle<Text> cardName;
    Handle<UILocalizationText> cardLevel;
    Handle<UILocalizationText> beforeEnhanceLevel;
    Handle<UILocalizationText> afterEnhanceLevel;
    Handle<UILocalizationText> afterEnhanceNum;
    Handle<UILocalizationText> possessionNum;
    Handle<UILocalizationText> useNum;
    Handle<EngineObject> enhanceRoot;
    Handle<CommonUniqueDialog> dialog;
    Handle<CommonGroupLinksThumbnail> groupLinksThumbnail;
    Handle<CommonGroupLinksThumbnail> groupLinksFragmentThumbnail;
    Handle<CommonPushButton> expandingButton;
    Handle<EngineObject> enhanceButtonBadge;
    Handle<GroupLinksEnhanceEffect> enhanceEffect;
    Handle<GroupLinksBoardLinkCell> templateBoardLink;
    FIELDS(onRequestLocalizationKey, shortageLocalizationKey, nextRequestableAtLocalizationKey, defaultColor,
           shortageColor, cardName, cardLevel, beforeEnhanceLevel, afterEnhanceLevel, afterEnhanceNum, possessionNum,
           useNum, enhanceRoot, dialog, groupLinksThumbnail, groupLinksFragmentThumbnail, expandingButton,
           enhanceButtonBadge, enhanceEffect, templateBoardLink)

    Handle<CommonDialogButton> enhanceButton;
    Handle<CommonDialogButton> requestButton;
    /// The entity's own record, which the level-up changes in place.
    Ref<GroupLinksPlayerGroupLinksCard> targetCard;
    // What the last UpdateUI found; OnClickEnhance relies on it and does not count the fragments
    // again.
    bool canEnhance = false;
    bool isResumeRefresh = false;
};

void TownGroupLinksEnhanceDialogLayer::InitializeOnce()
{
    Broker::Receive<UpdateGroupLinksEntity>().Subscribe(this, [this] { isResumeRefresh = true; });
    enhanceButton = dialog->GetCommonDialogButton(ButtonType::Normal2);
    requestButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
    // Done before the check for a missing card, because it depends on the entity and not on this
    // card.
    DimRequestButton();
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });

    targetCard = EntityRepository::Get<GroupLinksEntity>()->GetPlayerGroupLinksCard(CardId());
    if (!targetCard) {
        // Every opener passes a card the player has opened; one that is not there leaves a dialog to close.
        enhanceRoot->SetActive(false);
        // The return below also leaves the click handlers unsubscribed; OnClickEnhance and
        // OnClickExpandingButton use targetCard without checking it for null.
        enhanceButton->SetInteractable(false);
        dialog->Open();
        return;
    }
    cardName->SetText(targetCard->CardName());
    UpdateUI();
    InitializeBoardLinkScroll();
    enhanceButton->GetButton()->OnClickUp().Subscribe(this, [this] { OnClickEnhance(); });
    requestButton->GetButton()->OnClickUp().Subscribe(this, [this] { OnClickFragmentRequestButton(); });
    expandingButton->OnClickUp().Subscribe(this, [this] { OnClickExpandingButton(); });
    groupLinksThumbnail->Button()->OnClickUp().Subscribe(this, [this] { OnClickExpandingButton(); });
    groupLinksThumbnail->Setup(false, CardId(), 0, false);
    groupLinksFragmentThumbnail->Setup(true, CardId(), targetCard->fragment_quantity, false);
    dialog->Open();
}

void TownGroupLinksEnhanceDialogLayer::DimRequestButton()
{
    // The click handler is the same in both states: OnClickFragmentRequestButton answers a request
    // that comes too early with the time left.
    requestButton->GetButton()->SetColor(EntityRepository::Get<GroupLinksEntity>()->IsGroupLinksFragmentRequestable());
}

// Needs a targetCard that is not null; both InitializeOnce and OnLayerResumeFrom check that before
// calling.
void TownGroupLinksEnhanceDialogLayer::UpdateUI()
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    const GroupLinksPlayerGroupLinksCard& card = *targetCard;
    cardLevel->Format(card.level, card.MaxLevel());
    groupLinksFragmentThumbnail->SetFragmentText(card.fragment_quantity, false);
    // Null at the maximum level, and also when NextLevel finds nothing. Either way the enhance
    // section is hidden and the button disabled, and the fields below, which need the next level,
    // are left alone.
    const auto next = card.level < card.MaxLevel() ? card.NextLevel() : nullptr;
    if (!next) {
        boards->RefreshBadge(CalculatableGroupLinksBadge::GroupLinksEnhanceButton);
        enhanceRoot->SetActive(false);
        enhanceButton->SetInteractable(false);
        enhanceButtonBadge->SetActive(false);
        canEnhance = false;
        return;
    }
    // Exactly the required number is enough: if the next level takes 20 fragments, 20 allow it,
    // while 19 show the count in shortageColor.
    canEnhance = card.fragment_quantity >= next->FragmentsRequired;
    possessionNum->SetColor(canEnhance ? defaultColor : shortageColor);
    enhanceButton->GetButton()->SetColor(canEnhance);
    enhanceButtonBadge->SetActive(canEnhance);
    // The entity's badge is recalculated only when this card cannot be raised; while it can, the
    // badge on the button stays lit and the recalculation is skipped.
    if (!canEnhance)
        boards->RefreshBadge(CalculatableGroupLinksBadge::GroupLinksEnhanceButton);
    possessionNum->Format(card.fragment_quantity);
    beforeEnhanceLevel->Format(card.level);
    afterEnhanceLevel->Format(next->Level);
    // The gain in levels, not the level reached: from level 4 to level 5 this shows 1.
    afterEnhanceNum->Format(next->Level - card.level);
    useNum->Format(next->FragmentsRequired);
}

void TownGroupLinksEnhanceDialogLayer::InitializeBoardLinkScroll()
{
    const auto card = targetCard->Card();
    // A card without master data gives no boards, which hides the template cell below.
    const auto boards =
        card ? OrderBy(card->GroupLinks(), [](const auto& board) { return board->Order; }) : Rows<GroupLinksData>{};
    templateBoardLink->SetActive(!boards.empty());
    for (size_t i = 0; i < boards.size(); ++i) {
        // The template serves as the first cell and the others are copies under the same parent,
        // so three boards make two copies. Run this once per dialog: a second run would add the
        // copies again.
        const Handle<GroupLinksBoardLinkCell> cell =
            i == 0 ? templateBoardLink : Instantiate(templateBoardLink, templateBoardLink->GetTransform()->Parent());
        cell->Setup(*boards[i]);
    }
}

void TownGroupLinksEnhanceDialogLayer::OnClickEnhance()
{
    // Too few fragments do not disable the button, so the click can be answered with the shortage
    // message. At the maximum level it is disabled in UpdateUI.
    if (!canEnhance)
        return ShowLocalizedToast(this, shortageLocalizationKey);
    GroupLinksEnhanceCardRequest request;
    request.group_links_card_id = CardId();
    // The level is read from the record at the moment of the click. The new level comes from the
    // response and is not counted up here.
    request.before_level = targetCard->level;
    QueueRequest(request, this, [this](const auto& response) {
        // Must come before UpdateUI, which reads the level from the same record that this call
        // changes.
        EntityRepository::Get<GroupLinksEntity>()->UpdateLevel(CardId(), response->new_level);
        UpdateUI();
        enhanceEffect->Play();
    });
}

void TownGroupLinksEnhanceDialogLayer::OnClickFragmentRequestButton()
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    // Checked again at the click, since the button's colour is set only at opening and on
    // resuming, and the waiting time may have run out in between.
    if (!boards->IsGroupLinksFragmentRequestable())
        return ShowLocalizationFormatToast(this, nextRequestableAtLocalizationKey,
                                           TimeUtility::GetRemainingTimeString(boards->NextRequestableTimeSpan()));
    const auto request = New<TownGroupLinksFragmentRequestDialogProperties>();
    request->SetGroupLinksCardId(CardId());
    Director()
        .Push(ViewNames::TownGroupLinksFragmentRequestDialog, request)
        .OnResult(this, [this](const PopTownGroupLinksFragmentRequestProperties& answer) {
            // Closing the request dialog without sending anything shows no message.
            if (answer.IsRequested())
                ShowLocalizedToast(this, onRequestLocalizationKey);
        });
}

void TownGroupLinksEnhanceDialogLayer::OnClickExpandingButton()
{
    const auto card = targetCard->Card();
    const auto photo = card ? card->Photo() : nullptr;
    // Both the card's master data and its photo can be missing; the click then does nothing.
    if (!photo)
        return;
    PushStillFullScreen(photo);
}

void TownGroupLinksEnhanceDialogLayer::OnLayerResumeFrom(const std::string& /*viewName*/,
                                                         const Ref<Properties>& /*result*/)
{
    // The flag is read first, so it is cleared even when there is no card. Without a card there is
    // nothing to redraw, and UpdateUI would dereference null.
    if (!std::exchange(isResumeRefresh, false) || !targetCard)
        return;
    UpdateUI();
    DimRequestButton();
}

REGISTER_COMPONENT(TownGroupLinksEnhanceDialogLayer);

} // namespace
} // namespace Orvel::GroupLinks

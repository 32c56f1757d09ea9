/*
 * Handles the guild's fragment requests from three sides: a list with two tabs, a dialog that asks
 * for fragments, and a dialog that picks how many to give. The list sets up a tab's content each
 * time the tab is selected and marks its badge as looked at. The request dialog sends its own
 * request and closes with the response as its result. The contribute dialog sends nothing; it
 * returns the chosen amount with the ids needed to act on it.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/group_links.h"
#include "messages/guild_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/group_links.h"
#include "network/entities/guild/group_links_entity.h"
#include "town/guild/grouplinks/group_links_fragment_tabs.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::GroupLinks {
namespace {

/// The members' requests for fragments on one tab, the player's own on the other.
class TownGroupLinksFragmentRequestListLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        Broker::Receive<UpdateGroupLinksEntity>().Subscribe(this, [this] { isResumeRefresh = true; });
        // Both contents stay hidden until the tab group reports a selection and OnClickTab shows
        // one of them.
        contributeTabContent->GetObject()->SetActive(false);
        receiveTabContent->GetObject()->SetActive(false);
        GroupLinksBadgeInfo& badges = EntityRepository::Get<GroupLinksEntity>()->BadgeInfo;
        contributeTabBadge->SetActive(badges.RequestContributeBadge.IsOn());
        receiveTabBadge->SetActive(badges.RequestReceiveBadge.IsOn());
        tab->OnUpdateSelectButton().Subscribe(
            this, [this](const Handle<CommonPushButton>& button) { OnClickTab(button->Index); });
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        receiveTabContent->OnRequested().Subscribe(
            this, [this](const Ref<GroupLinksRequestFragmentResponse>& response) { OnRequested(*response); });
    }

    void OnRequested(const GroupLinksRequestFragmentResponse& response)
    {
        ShowLocalizedToast(this, onRequestLocalizationKey);
        receiveTabContent->UpdateUI(response);
        // The response has just brought the receive tab up to date, so a pending refresh is
        // dropped; otherwise the next resume would clear the tab and set it up again.
        isResumeRefresh = false;
    }

    // Rebuilds the contribute tab's content, whichever tab is showing. The receive tab has its own
    // way, through OnRequested and OnLayerResumeFrom.
    void OnRefreshRequested() override
    {
        contributeTabContent->Clear();
        contributeTabContent->Setup();
    }

    void OnClickTab(int tabType)
    {
        GroupLinksBadgeInfo& badges = EntityRepository::Get<GroupLinksEntity>()->BadgeInfo;
        if (tabType == ToInt(GroupLinksFragmentRequestListTab::Receive)) {
            contributeTabContent->GetObject()->SetActive(false);
            receiveTabContent->GetObject()->SetActive(true);
            receiveTabBadge->SetActive(false);
            // The badge info is held by reference, so this acts on the entity's own badge and not
            // just on the icon hidden above.
            badges.RequestReceiveBadge.CheckLooked();
            receiveTabContent->Setup();
            // Remembered for OnLayerResumeFrom, which refreshes only while this tab is the current
            // one.
            currentTab = GroupLinksFragmentRequestListTab::Receive;
        } else if (tabType == ToInt(GroupLinksFragmentRequestListTab::Contribute)) {
            contributeTabContent->GetObject()->SetActive(true);
            receiveTabContent->GetObject()->SetActive(false);
            contributeTabBadge->SetActive(false);
            badges.RequestContributeBadge.CheckLooked();
            contributeTabContent->Setup();
            currentTab = GroupLinksFragmentRequestListTab::Contribute;
        }
    }

    void OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>&) override
    {
        // While the contribute tab is showing the flag is left set, so it still counts at a later
        // resume with the receive tab in front.
        if (isResumeRefresh && currentTab == GroupLinksFragmentRequestListTab::Receive) {
            receiveTabContent->Clear();
            receiveTabContent->Setup();
            isResumeRefresh = false;
        }
    }

    std::string onRequestLocalizationKey = "TownGroupLinksFragmentRequestListLayer-32";
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButtonGroup> tab;
    Handle<ContributeTabContent> contributeTabContent;
    Handle<ReceiveTabContent> receiveTabContent;
    Handle<EngineObject> contributeTabBadge;
    Handle<EngineObject> receiveTabBadge;
    FIELDS(onRequestLocalizationKey, closeButton, tab, contributeTabContent, receiveTabContent, contributeTabBadge,
           receiveTabBadge)

    GroupLinksFragmentRequestListTab currentTab = GroupLinksFragmentRequestListTab::Contribute;
    bool isResumeRefresh = false;
};

/// Asks the guild for fragments of one of the player's cards.
class TownGroupLinksFragmentRequestDialogLayer final
    : public ViewLayerOf<TownGroupLinksFragmentRequestDialogProperties> {
    void InitializeOnce() override
    {
        const int cardId = GetProperties()->GroupLinksCardId();
        const auto own = EntityRepository::Get<GroupLinksEntity>()->GetPlayerGroupLinksCard(cardId);
        const auto card = Table<GroupLinksCardData>().FirstOrDefaultWithErrorLog(cardId);
        // Either lookup can come back empty: without master data the name is blank, and without a
        // card of the player's own the count is 0.
        itemText->Format(card ? card->FragmentName() : "", own ? own->fragment_quantity : 0);
        const auto limit = GetActive(Table<GroupLinksDonationLimitSettingData>().All());
        // The text names the total limit, so it is shown only while a limit setting is active.
        attentionText->GetObject()->SetActive(static_cast<bool>(limit));
        if (limit)
            attentionText->Format(limit->DonatedTotalLimit);
        groupLinksFragmentThumbnail->Setup(ItemType::group_links_card_fragment, cardId,
                                           own ? own->fragment_quantity : 0);
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton()->OnClickUp().Subscribe(this, [this] {
            GroupLinksRequestFragmentRequest request;
            request.group_links_card_id = GetProperties()->GroupLinksCardId();
            // The dialog closes from the response callback, not at the click, so the view below
            // learns of a request only after it was answered. Closing through OnClosed hands back
            // no such result.
            QueueRequest(request, this, [this](const auto& response) {
                const auto requested = New<PopTownGroupLinksFragmentRequestProperties>();
                requested->SetIsRequested(true);
                requested->SetRequestFragmentResponse(response);
                PopOwnView(requested);
            });
        });
        dialog->Open();
    }

    Handle<UILocalizationText> itemText;
    Handle<UILocalizationText> attentionText;
    Handle<CommonUniqueDialog> dialog;
    Handle<CommonItemTypeThumbnail> groupLinksFragmentThumbnail;
    FIELDS(itemText, attentionText, dialog, groupLinksFragmentThumbnail)
};

/// How many fragments to give to a member's request. The list gives them.
class TownGroupLinksFragmentContributeConfirmDialogLayer final
    : public ViewLayerOf<TownGroupLinksFragmentContributeConfirmDialogProperties> {
    void InitializeOnce() override
    {
        // Fetched here because UpdateUI, first called from OnLayerAppearOnce, already uses it.
        contributeButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        contributeButton->GetButton()->OnClickUp().Subscribe(this, [this] { OnContribute(); });
        dialog->Open();
    }

    void OnLayerAppearOnce() override
    {
        const auto arguments = GetProperties();
        const int cardId = arguments->GroupLinksCardId();
        const auto own = EntityRepository::Get<GroupLinksEntity>()->GetPlayerGroupLinksCard(cardId);
        // A card the player does not have counts as 0 fragments, which also brings the upper bound
        // below down to 0 or less.
        const int owned = own ? own->fragment_quantity : 0;
        const GroupLinksGuildMemberRequest& request = *arguments->GroupLinksGuildMemberRequest();
        const auto card = Table<GroupLinksCardData>().FirstOrDefaultWithErrorLog(cardId);
        itemNameShort->SetText(card ? card->FragmentName() : "");
        itemDescription->SetText(card ? card->Description : "");
        // The smallest of three bounds: what the request still lacks, what the player may still
        // give to it, and what he owns. With denom 20, numer 12, a limit of 5, 2 already donated
        // and 10 owned, the bounds are 8, 3 and 10, so max is 3.
        const int max = std::min(
            {request.denom - request.numer, arguments->PlayerDonationLimit() - request.player_donated_count, owned});
        slider->Initialize(currentNum, max, currentNum, [this] { UpdateUI(); });
        contributeDescription->Format(arguments->PlayerDonationLimit());
        maxContributeNum->Format(std::max(max, currentNum));
        contributeItemThumbnail->Setup(ItemType::group_links_card_fragment, cardId, owned);
        // Called directly as well as from the slider's callback, so that the amount and the button
        // are set before the slider is first moved.
        UpdateUI();
    }

    void UpdateUI()
    {
        currentNum = slider->Value();
        useContributeNum->Format(currentNum);
        // An amount of 0 cannot be confirmed.
        contributeButton->SetInteractable(currentNum > 0);
    }

    // Packs the choice for whoever opened the dialog. The cell index goes back unchanged, so the
    // opener can tell which entry was meant.
    void OnContribute()
    {
        const auto arguments = GetProperties();
        const GroupLinksGuildMemberRequest& request = *arguments->GroupLinksGuildMemberRequest();
        const auto chosen = New<PopTownGroupLinksFragmentContributeConfirmDialogProperties>();
        chosen->SetGroupLinksCardId(arguments->GroupLinksCardId());
        chosen->SetCellIndex(arguments->CellIndex());
        chosen->SetUseQuantity(slider->Value());
        // A request that carries no player gives an empty player id and world 0.
        chosen->SetTargetPlayerId(request.player ? request.player->player_id : "");
        chosen->SetTargetWorldId(request.player ? request.player->world_id : 0);
        chosen->SetFragmentRequestId(request.fragment_request_id);
        PopOwnView(chosen);
    }

    Handle<Text> itemNameShort;
    Handle<Text> itemDescription;
    Handle<UILocalizationText> contributeDescription;
    Handle<UILocalizationText> maxContributeNum;
    Handle<UILocalizationText> useContributeNum;
    Handle<CommonSlider> slider;
    Handle<CommonUniqueDialog> dialog;
    Handle<CommonItemTypeThumbnail> contributeItemThumbnail;
    FIELDS(itemNameShort, itemDescription, contributeDescription, maxContributeNum, useContributeNum, slider, dialog,
           contributeItemThumbnail)

    Handle<CommonDialogButton> contributeButton;
    // The slider's starting amount; from then on UpdateUI copies the slider's value into it.
    int currentNum = 1;
};

REGISTER_COMPONENT(TownGroupLinksFragmentRequestListLayer);
REGISTER_COMPONENT(TownGroupLinksFragmentRequestDialogLayer);
REGISTER_COMPONENT(TownGroupLinksFragmentContributeConfirmDialogLayer);

} // namespace
} // namespace Orvel::GroupLinks

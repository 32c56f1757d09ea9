/*
 * Shows the guild's lotteries in a carousel and keeps the buttons, end time and card counts in
 * step with the selected one. RequestGachaList hides the contents, and its response rebuilds the
 * models, picks the starting lottery and passes it to OnUpdateSelect, the common route for each
 * change of selection. The selected model is kept in the shared properties, where the draw, lineup
 * and detail actions find it. After a draw the layer animates out, stays hidden beneath the result
 * and comes back on ShowGachaTopMessage, with isGachaExecuted marking that interval.
 */
#include "base/containers/collections.h"
#include "common/article/information_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/group_links_gacha.h"
#include "network/apis/player/announcement.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entity_repository.h"
#include "town/guild/grouplinks/base_group_links_gacha_layer.h"
#include "town/guild/grouplinks/group_links_gacha_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_names.h"

namespace Orvel::GroupLinksGacha {
namespace {

/// The lotteries of the guild's boards, one in front at a time, with what they carry and their draw buttons.
class TownGroupLinksGachaTopLayer final : public BaseGroupLinksGachaLayer {
    static constexpr std::string_view InformationDialogTitleKey = "TownGachaTopLayer-Information-Title";
    static constexpr std::string_view InformationDialogDetailTitleKey = "TownGachaTopLayer-Information-Tab-Title01";
    static constexpr std::string_view InformationDialogRateTitleKey = "TownGachaTopLayer-Information-Tab-Title02";

    void InitializeOnce() override
    {
        BaseGroupLinksGachaLayer::InitializeOnce();
        gachaButtonGroup->OnClickGacha().Subscribe(this,
                                                   [this](const ClickGachaMessage& press) { OnClickGacha(press); });
        // While a result is up this layer is still open underneath, so its close button must not
        // pop the view.
        closeButton->Button()->OnClickUp().Subscribe(this, [this] {
            if (!isGachaExecuted)
                PopView();
        });
        lineupButton->OnClickUp().Subscribe(this, [this] { OnClickLineup(); });
        historyButton->OnClickUp().Subscribe(this, [this] { OnClickHistory(); });
        detailButton->OnClickUp().Subscribe(this, [this] { RequestGachaDetailIfNeeded(); });
        carousel->OnUpdateSelect().Subscribe(this, [this](const Ref<DetailModel>& model) { OnUpdateSelect(model); });
        startAnimation->OnComplete().Subscribe(this, [this] { OnCompleteStartUIAnimation(); });
        if (TownBroker* town = TownBroker::Current())
            town->Receive<ShowGachaTopMessage>().Subscribe(
                this, [this](const ShowGachaTopMessage& message) { OnShowGachaTop(message); });
        // Comes last, once the handlers that react to the list and the selection are in place.
        RequestGachaList();
    }

    // Hides everything that depends on a lottery until the response arrives. Also used to refresh
    // after an expired lottery, a closed result or a dialog's answer.
    void RequestGachaList()
    {
        goRoot->SetActive(false);
        goEndAt->SetActive(false);
        gachaButtonGroup->SetActive(false);
        QueueRequest(
            GroupLinksGachaListRequest(), this, [this](const auto& response) { OnResponseGachaList(*response); },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
    }

    void OnResponseGachaList(const GroupLinksGachaListResponse& response)
    {
        goRoot->SetActive(true);
        // This animation runs backwards to bring the contents in and forwards to take them out, as
        // OnGachaExecuted does.
        startAnimation->PlayBackwards();
        const auto bag = GetProperties();
        bag->DetailModels = Select(response.gacha_list, [](const auto& info) { return New<DetailModel>(*info); });
        const std::vector<int> wanted = bag->TransitionSelectGachaIds();
        int startIndex = 0;
        if (!wanted.empty()) {
            // Finds the first listed lottery whose id is wanted, so the list's order decides and
            // not the order of the wanted ids. With lotteries 5, 7, 9 and wanted ids 9, 7 the
            // index is 1. If none matches, the index is negative and falls back to 0, with a toast
            // if one was asked for.
            startIndex =
                FindIndex(bag->DetailModels, [&](const auto& model) { return Contains(wanted, model->GachaId); });
            if (startIndex < 0) {
                if (bag->IsShowToastIfNotFound() != 0)
                    ShowLocalizedToast(this, "TownGroupLinksGachaTopLayer-03");
                startIndex = 0;
            }
        }
        EntityRepository::Get<GuildEntity>()->ViewedGroupLinksGacha();
        // The request for a certain lottery is good for one response. Once cleared, a later plain
        // refresh starts at the first lottery.
        bag->SetTransitionSelectGachaIds({});
        bag->SetIsShowToastIfNotFound(0);
        carousel->Setup(bag->DetailModels, startIndex);
        // Selects the starting lottery directly, without relying on the carousel to report it. An
        // empty list fails the range check and the draw buttons stay hidden.
        if (IsInRange(bag->DetailModels, startIndex))
            OnUpdateSelect(bag->DetailModels[static_cast<size_t>(startIndex)]);
    }

    void OnUpdateSelect(const Ref<DetailModel>& model)
    {
        // Stored before anything else, because the other handlers take the current lottery from
        // the properties and not from an argument.
        GetProperties()->SelectDetailModel = model;
        UpdatePaymentModels(true);
        gachaButtonGroup->SetActive(true);
        gachaButtonGroup->Setup(*model, GachaSceneType::Top);
        // A default DateTimeOffset means the lottery has no end time, so the whole end time
        // display is hidden.
        goEndAt->SetActive(model->EndAt != DateTimeOffset());
        if (model->EndAt != DateTimeOffset())
            endAtText->Set(model->EndAt);
        // The first number is how many of the lottery's cards are owned and the second how many
        // its lineup has, for example 3 and 20.
        possessionText->Format(model->PossessionCards.size(), model->LineupCardIds.size());
    }

    void UpdateUI() override
    {
        if (const auto model = SelectDetailModel())
            OnUpdateSelect(model);
    }

    void OnClickLineup()
    {
        if (!SelectDetailModel())
            return;
        const auto lineup = New<GroupLinksGachaDetailProperties>();
        lineup->SetModel(SelectDetailModel());
        Director()
            .Push(ViewNames::TownGroupLinksGachaDetailDialog, lineup)
            .OnResult<Properties>(this, [this](const Properties& answer) {
                // Its boards' card choices come back here with a lottery to show.
                if (const auto* reopened = dynamic_cast<const GroupLinksGachaProperties*>(&answer)) {
                    // Both values must be stored before the list is requested, since
                    // OnResponseGachaList reads them to choose the lottery and then clears them.
                    GetProperties()->SetTransitionSelectGachaIds(reopened->TransitionSelectGachaIds());
                    GetProperties()->SetIsShowToastIfNotFound(reopened->IsShowToastIfNotFound());
                    RequestGachaList();
                } else if (dynamic_cast<const PopRefreshGachaTopProperties*>(&answer)) {
                    // No lottery is named here, so the refreshed list opens at its first one.
                    RequestGachaList();
                }
            });
    }

    // Lends the histories to the dialog and takes back whatever it returns, so that history loaded
    // there is still present at the next opening.
    void OnClickHistory()
    {
        const auto history = New<GroupLinksGachaHistoryProperties>();
        history->SetHistories(GetProperties()->Histories);
        Director()
            .Push(ViewNames::TownGroupLinksGachaHistoryDialog, history)
            .OnResult(this, [this](const GroupLinksGachaHistoryProperties& answer) {
                GetProperties()->Histories = answer.Histories();
            });
    }

    // First step of a chain: the detail text, then the rate text, then the dialog. Each text is
    // kept on its model, so pressing the button again for the same lottery opens the dialog
    // without a request.
    void RequestGachaDetailIfNeeded()
    {
        const auto model = SelectDetailModel();
        if (!model)
            return;
        if (model->DetailHtml.empty()) {
            AnnouncementGetTextRequest text;
            text.body_text_id = model->BodyTextId;
            // The model is captured so that the text is stored on the lottery it was requested
            // for, even if another has been selected by the time it arrives.
            QueueRequest(text, this, [this, model](const auto& response) {
                model->DetailHtml = response->body_text;
                RequestGachaRateIfNeeded();
            });
            return;
        }
        RequestGachaRateIfNeeded();
    }

    void RequestGachaRateIfNeeded()
    {
        const auto model = SelectDetailModel();
        if (!model->RateHtml.empty())
            return PushDetail();
        GroupLinksGachaRateRequest rate;
        rate.group_links_gacha_id = model->GachaId;
        QueueRequest(
            rate, this,
            [this, model](const auto& response) {
                model->RateHtml = response->html;
                PushDetail();
            },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
    }

    // Last step of the chain, which expects both texts to be on the selected model.
    void PushDetail()
    {
        const auto model = SelectDetailModel();
        const auto information = New<CommonInformationUseTabProperties>();
        information->SetDialogTitle(LocalizationText::Get(InformationDialogTitleKey));
        information->SetTabTitles({LocalizationText::Get(InformationDialogDetailTitleKey),
                                   LocalizationText::Get(InformationDialogRateTitleKey)});
        information->SetTypes({InformationType::DirectBodyText, InformationType::DirectBodyText});
        // Titles, types and contents are matched by position: the detail text comes first and the
        // rate text second in all three lists.
        information->SetContentValues({model->DetailHtml, model->RateHtml});
        Director().Push(ViewNames::CommonInformationComponent, information);
    }

    void OnGachaExecuted() override
    {
        // Set before the animation starts, because OnCompleteStartUIAnimation hides the contents
        // and releases the taps only when this is true.
        isGachaExecuted = true;
        Broker::Publish(GlobalMenuActiveMessage{false});
        SetTapsBlocked(this, true);
        startAnimation->PlayForward();
        TownBroker::PublishIfInTown(ShowGachaResultMessage{});
        // Lowers the suppression held in this layer's name after the result has been announced;
        // the result layer raises one in its own name when it receives that message.
        Broker::Publish(GetStillSuppressMessage{{this, false}});
    }

    void OnCompleteStartUIAnimation()
    {
        // The same animation also brings the contents in, and a completion that does not follow a
        // draw must leave them visible.
        if (!isGachaExecuted)
            return;
        goRoot->SetActive(false);
        SetTapsBlocked(this, false);
    }

    void OnShowGachaTop(const ShowGachaTopMessage& message)
    {
        // Reset before the contents are animated back in, or the end of that animation would hide
        // them again. It also lets the close button work.
        isGachaExecuted = false;
        if (message.IsRefresh)
            return RequestGachaList();
        // Without a refresh the existing models are kept, and only the payment state and the
        // selected lottery's display are brought up to date after the draw.
        goRoot->SetActive(true);
        startAnimation->PlayBackwards();
        UpdatePaymentModels(true);
        if (const auto model = SelectDetailModel())
            OnUpdateSelect(model);
    }

    // An expired lottery reloads the list and keeps the view open, while maintenance closes the
    // view.
    void OnOutOfTermError() override { RequestGachaList(); }
    void OnMaintenanceError() override { PopView(); }

    Handle<EngineObject> goRoot;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> lineupButton;
    Handle<CommonPushButton> historyButton;
    Handle<CommonPushButton> detailButton;
    Handle<UILocalizationText> possessionText;
    Handle<GroupLinksGachaButtonGroup> gachaButtonGroup;
    Handle<EngineObject> goEndAt;
    Handle<UILocalizationText> endAtText;
    Handle<GroupLinksGachaCarousel> carousel;
    Handle<TweenAnimation> startAnimation;
    FIELDS_WITH_BASE(BaseGroupLinksGachaLayer, goRoot, closeButton, lineupButton, historyButton, detailButton,
                     possessionText, gachaButtonGroup, goEndAt, endAtText, carousel, startAnimation)

    /// A draw's result is on the screen.
    bool isGachaExecuted = false;
};

REGISTER_COMPONENT(TownGroupLinksGachaTopLayer);

} // namespace
} // namespace Orvel::GroupLinksGacha

/*
 * Shows the open box lotteries and lets the player pick one, draw from it, or open its history,
 * details and exchange shop. The list request leads through OnResponseGachaList and
 * UpdateSelectDetailModel to UpdateUI, and the shared LimitedGachaProperties hold the models and
 * the selection between these steps. Messages on the layer's own Broker() switch between this face
 * and the result, while Orvel::Broker carries what concerns the rest of the game, such as the
 * global menu and the back button. A draw hides the root and sets isGachaExecuted, and both stay
 * so until ShowGachaTopMessage brings the face back.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/shop_top_properties.h"
#include "common/article/information_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "media/movie/bg_movies.h"
#include "messages/back_button_messages.h"
#include "messages/bg_movie_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/home_messages.h"
#include "messages/suppress_messages.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/limited_gacha.h"
#include "network/apis/player/announcement.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "town/lottery/box/limited_gacha_layer_base.h"
#include "town/lottery/box/limited_gacha_top_side_menu.h"
#include "town/lottery/box/limited_gacha_widgets.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

namespace Orvel::LimitedGacha {
namespace {

/// The top face: the open box lotteries at the side, and the selected one's box, prices and buttons.
class TownLimitedGachaTopLayer final : public LimitedGachaLayerBase {
public:
    static constexpr std::string_view InformationDialogTitleKey = "TownGachaTopLayer-Information-Title";

private:
    void InitializeOnce() override;
    void UpdateUI() override;
    void OnGachaExecuted() override;
    void OnOutOfTermError() override;

    void RequestGachaList();
    void OnResponseGachaList(const LimitedGachaListResponse& response);
    void UpdateSelectDetailModel(int gachaId);
    void OnSelectSideMenu(int id) { UpdateSelectDetailModel(id); }
    void OnShowGachaTop(bool isRefresh);
    /// The selected box's panels, its options and its banner's badge, as it stands.
    void ShowBox();
    void OnClickHistory();
    void RequestGachaDetailIfNeeded();
    void PushDetail();
    void OnClickExchangeButton();

    // Hidden while the list is being fetched and from a finished draw until the top is shown
    // again.
    Handle<EngineObject> goRoot;
    Handle<CommonPushButton> exchangeButton;
    Handle<CommonPushButton> historyButton;
    Handle<CommonPushButton> detailButton;
    Handle<LimitedGachaButtonGroup> gachaButtonGroup;
    Handle<EngineObject> goEndAt;
    Handle<UILocalizationText> endAtText;
    Handle<LimitedGachaTopSideMenu> sideMenu;
    Handle<UITextureLoader> background;
    /// A box without pickups shows its banner where they would stand.
    Handle<EngineObject> boxBanner;
    Handle<UITextureLoader> boxBannerPicture;
    FIELDS_WITH_BASE(LimitedGachaLayerBase, goRoot, exchangeButton, historyButton, detailButton, gachaButtonGroup,
                     goEndAt, endAtText, sideMenu, background, boxBanner, boxBannerPicture)

    bool isGachaExecuted = false;
};

// Wires buttons and messages, starts the looping background movie and then asks for the list. The
// subscriptions are in place before the request, and nothing of a box is drawn until its answer
// arrives.
void TownLimitedGachaTopLayer::InitializeOnce()
{
    LimitedGachaLayerBase::InitializeOnce();
    gachaButtonGroup->OnClickGacha().Subscribe(this, [this](const ClickGachaMessage& press) { OnClickGacha(press); });
    Orvel::Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // From a finished draw until the top returns, a back press is ignored here; otherwise it
        // would pop the view from under the result.
        if (IsActiveInHierarchy() && !isGachaExecuted)
            PopView();
    });
    historyButton->OnClickUp().Subscribe(this, [this] { OnClickHistory(); });
    detailButton->OnClickUp().Subscribe(this, [this] { RequestGachaDetailIfNeeded(); });
    exchangeButton->OnClickUp().Subscribe(this, [this] { OnClickExchangeButton(); });
    Broker().Receive<ShowGachaTopMessage>().Subscribe(
        this, [this](const ShowGachaTopMessage& message) { OnShowGachaTop(message.IsRefresh); });
    Broker().Receive<UpdateSelectSideMenuMessage>().Subscribe(
        this, [this](const UpdateSelectSideMenuMessage& message) { OnSelectSideMenu(message.Id); });
    Orvel::Broker::Publish(ManuallyPlayForBgMovie{.MoviePath = CommonBgMovie::MovieOf(ViewNames::TownGachaTop),
                                                  .IsLoop = true,
                                                  .IsRawAsset = true,
                                                  .IsEnableLineEffect = true});
    RequestGachaList();
}

// Hides the face before asking, so that no price or button of the old list can be pressed while
// the answer is on its way.
void TownLimitedGachaTopLayer::RequestGachaList()
{
    goRoot->SetActive(false);
    goEndAt->SetActive(false);
    gachaButtonGroup->SetActive(false);
    // In another scene the list is not fetched and the root stays hidden. OnShowGachaTop sets the
    // scene to Top before it calls this, so a refresh gets past the check.
    if (GetProperties()->GachaSceneType != GachaSceneType::Top)
        return;
    QueueRequest(
        LimitedGachaListRequest{}, this,
        [this](const Ref<LimitedGachaListResponse>& response) { OnResponseGachaList(*response); },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

// Replaces all the models. The old selection does not belong to the new list, so it is carried
// over by its id and looked up again.
void TownLimitedGachaTopLayer::OnResponseGachaList(const LimitedGachaListResponse& response)
{
    LimitedGachaProperties& properties = *GetProperties();
    properties.DetailModels = Select(response.gacha_list, [](const Ref<LimitedGachaDetail>& detail) {
        return New<LimitedGachaDetailModel>(*detail);
    });
    if (properties.DetailModels.empty()) {
        // Every box lottery has ended meanwhile: as for a draw out of its term with none open.
        properties.SelectDetailModel = nullptr;
        LogError("The server listed no box lottery");
        // Returns while the root is still hidden, and before front() below, which needs at least
        // one model.
        return OpenOutOfTermErrorDialog(*ToErrorData(ErrorNameType::OrvelLimitedGachaOutOfTermError));
    }
    goRoot->SetActive(true);
    // The earlier selection wins, then the id that the view was opened with, then the first box.
    // With boxes 12 and 15 listed, an earlier selection of 15 stays at 15; with no selection and
    // an id of 0, box 12 is taken. Whether the id is still listed is left to
    // UpdateSelectDetailModel.
    int id = properties.DetailModels.front()->GachaId;
    if (properties.SelectDetailModel)
        id = properties.SelectDetailModel->GachaId;
    else if (properties.LimitedGachaId() != 0)
        id = properties.LimitedGachaId();
    UpdateSelectDetailModel(id);
}

// Selects the box with this id and redraws the face. DetailModels must not be empty, because the
// fallback takes its first entry.
void TownLimitedGachaTopLayer::UpdateSelectDetailModel(int gachaId)
{
    LimitedGachaProperties& properties = *GetProperties();
    properties.SelectDetailModel =
        FirstOrDefault(properties.DetailModels, [gachaId](const auto& model) { return model->GachaId == gachaId; });
    // The wanted box is no longer listed, so the first one stands in and a toast says why. The
    // entity is given the id that was asked for, not the one that replaced it: asking for 15 with
    // 12 and 18 listed selects 12 and passes on 15.
    if (!properties.SelectDetailModel) {
        properties.SelectDetailModel = properties.DetailModels.front();
        ShowToast(this, LocalizationText::Get("TownGachaLayer-OutOfTermErrorMessage"));
        LimitedGachaEntity()->UpdateDisableLimitedGachaId(gachaId);
    }
    // Set afresh with each selection: on for a box with pickups, off for one without, so that the
    // setting of the previous box does not carry over.
    properties.IsStopEmptyPickup = properties.SelectDetailModel->HasPickup;
    UpdateUI();
}

// Draws everything that depends on the selected box, which must be set by now. The payment models
// are updated before the button group is set up from them, an order that OnShowGachaTop keeps too.
void TownLimitedGachaTopLayer::UpdateUI()
{
    const LimitedGachaProperties& properties = *GetProperties();
    const LimitedGachaDetailModel& detail = *properties.SelectDetailModel;
    UpdatePaymentModels(true);
    gachaButtonGroup->SetActive(true);
    gachaButtonGroup->Setup(properties.SelectDetailModel, GachaSceneType::Top, true);
    // An end on the default date means that there is no end to show. Just the dates are compared,
    // so a time of day on that date changes nothing.
    goEndAt->SetActive(detail.EndAt.Date() != DateTimeOffset{}.Date());
    endAtText->Set(detail.EndAt);
    background->LoadRawAsset(detail.ImagePath);
    ShowBox();
    // A menu id of 0 means no exchange. Hiding the button here is why OnClickExchangeButton can
    // use the id without a check.
    exchangeButton->SetActive(detail.ExchangeMenuId != 0);
}

// Holds the part of the drawing that UpdateUI and a return from the result share. The end time,
// background and exchange button are left as UpdateUI last set them.
void TownLimitedGachaTopLayer::ShowBox()
{
    const LimitedGachaProperties& properties = *GetProperties();
    const LimitedGachaDetailModel& detail = *properties.SelectDetailModel;
    sideMenu->Setup(properties.DetailModels, properties.SelectDetailModel);
    pickupInformation->Setup(detail.PickupItems, false);
    // The list of pickups may be null as well as empty, and both bring up the banner.
    const bool hasPickups = detail.PickupItems && !detail.PickupItems->empty();
    boxBanner->SetActive(!hasPickups);
    if (!hasPickups)
        boxBannerPicture->LoadRawAsset(ResourcePaths::Format(PathType::LimitedGachaBanner, detail.GachaId), false);
    lineupDetail->Setup(detail.GachaId, detail.LeftCount, detail.TotalAppearCount, false);
    UpdateStopEmptyPickupButtonState(detail, false);
    UpdateResetButton(detail, false);
}

// Hands over to the result face. The flag goes up first, so that back presses are ignored from
// here on, and the global menu stays off until OnShowGachaTop turns it on again.
void TownLimitedGachaTopLayer::OnGachaExecuted()
{
    isGachaExecuted = true;
    Orvel::Broker::Publish(GlobalMenuActiveMessage{false});
    goRoot->SetActive(false);
    Broker().Publish(ShowGachaResultMessage{});
    GetStillSuppressMessage still;
    still.Publisher = this;
    Orvel::Broker::Publish(still);
    Orvel::Broker::Publish(UpdateLimitedGachaMessage{});
}

// Restores the menu and the back button in either case. A refresh then fetches the list and leaves
// the drawing to its answer; otherwise the models in hand are shown again without a request.
void TownLimitedGachaTopLayer::OnShowGachaTop(bool isRefresh)
{
    Orvel::Broker::Publish(GlobalMenuActiveMessage{true});
    isGachaExecuted = false;
    LimitedGachaProperties& properties = *GetProperties();
    // Must come before RequestGachaList, which sends nothing in any other scene.
    properties.GachaSceneType = GachaSceneType::Top;
    properties.IsOpenResetOnece = false;
    if (isRefresh)
        return RequestGachaList();
    goRoot->SetActive(true);
    UpdatePaymentModels(true);
    gachaButtonGroup->Setup(properties.SelectDetailModel, GachaSceneType::Top, true);
    // The draws and a new box changed the selected box in place: its copies left, pickups and badge are shown as they
    // now stand, not as before the draw.
    ShowBox();
}

// Goes through the message instead of calling RequestGachaList directly, so that the scene, the
// menu and the back button are reset as well before the list is fetched anew.
void TownLimitedGachaTopLayer::OnOutOfTermError()
{
    Broker().Publish(ShowGachaTopMessage{true});
}

void TownLimitedGachaTopLayer::OnClickHistory()
{
    const auto history = New<TownLimitedGachaHistoryProperties>();
    history->Histories = GetProperties()->Histories;
    // The dialog hands back what it fetched, so that the next opening shows it at once; a failed fetch hands nothing.
    Director()
        .Push(ViewNames::TownLimitedGachaHistoryDialog, history)
        .OnResult(this, [this](const TownLimitedGachaHistoryProperties& read) {
            // Without the null check, a failed fetch in the dialog would wipe the histories kept
            // from an earlier opening.
            if (IsShownFace() && read.Histories)
                GetProperties()->Histories = read.Histories;
        });
}

// Fetches the text on the first click and keeps it in the model, so later clicks open the dialog
// at once. An answer with an empty text leaves DetailHtml empty, and the next click asks again.
void TownLimitedGachaTopLayer::RequestGachaDetailIfNeeded()
{
    const Ref<LimitedGachaDetailModel> detail = GetProperties()->SelectDetailModel;
    if (!detail->DetailHtml.empty())
        return PushDetail();
    AnnouncementGetTextRequest request;
    request.body_text_id = detail->BodyTextId;
    // The request holds the model itself, so the text is stored on the box that it was asked for,
    // even if the list is replaced meanwhile.
    QueueRequest(std::move(request), this, [this, detail](const Ref<AnnouncementGetTextResponse>& response) {
        detail->DetailHtml = response->body_text;
        PushDetail();
    });
}

void TownLimitedGachaTopLayer::PushDetail()
{
    const auto information = New<CommonInformationProperties>();
    information->SetDialogTitle(LocalizationText::Get(InformationDialogTitleKey));
    information->SetDirectBodyText(GetProperties()->SelectDetailModel->DetailHtml);
    Director().Push(ViewNames::CommonInformationComponent, information);
}

// Opens the shop with two kinds of exchange menu and the selected box's own menu chosen first.
void TownLimitedGachaTopLayer::OnClickExchangeButton()
{
    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    shop->SetFirstSelectMenuId(GetProperties()->SelectDetailModel->ExchangeMenuId);
    Director().Push(ViewNames::TownShopTop, shop);
}

// The class sits in an unnamed namespace, so other files cannot name it and depend on this
// registration.
REGISTER_COMPONENT(TownLimitedGachaTopLayer);

} // namespace
} // namespace Orvel::LimitedGacha

/*
 * Shows the panel for one map site and keeps it in step with map messages and guild-war notices.
 * The selected model is the shared state: it is set when a site is opened, reset by Hide, and most
 * handlers check it before they touch the panel. Opening fills in the fixed details once, while
 * the team parts and the buttons have their own update methods, so a notice refreshes only what it
 * affects. The declaration button also has a cool time, driven by two timers that are restarted
 * whenever its end may have changed.
 */
#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/guild/gvg_reward.h"
#include "messages/town_broker.h"
#include "network/apis/guild/gvg_records.h"
#include "network/entities/guild/gvg_entity.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map/gvg_map_widgets.h"
#include "town/gvg/map_landmark_information_model.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

#include <cmath>

namespace Orvel {
namespace {

/// The panel of the site picked on the map: what it is, what it pays, who fights for it, and what the player may do
/// there now.
class TownGvgLandmarkDetailLayer final : public ViewLayerOf<GvgMapProperties> {
    void InitializeOnce() override
    {
        siteButton->OnClickUp().Subscribe(this, [this] { OnClickSite(); });
        entryButton->OnClickUp().Subscribe(this, [this] { OnClickEntry(); });
        memberSelectButton->OnClickUp().Subscribe(this, [this] { OnClickMemberSelect(); });
        auto& town = TownBroker::CurrentOrGlobal();
        town.Receive<OpenLandmarkDetailMessage>().Subscribe(this, [this](const OpenLandmarkDetailMessage& open) {
            // Asking for the site that is already open is ignored, so its panel is not filled
            // again. Another site replaces it without passing through Hide.
            if (open.Model && (!selectLandmarkModel || selectLandmarkModel->SiteId() != open.Model->SiteId()))
                OnOpenLandmarkDetail(open.Model);
        });
        town.Receive<CounterAttackStartMessage>().Subscribe(this, [this](const CounterAttackStartMessage& start) {
            if (IsOpen(start.SiteId))
                UpdateButtons();
        });
        town.Receive<MoveMapScrollMessage>().Subscribe(this, [this](const MoveMapScrollMessage& move) {
            // The length of the movement counts, not its direction: a move of (3, 4) has length 5
            // and closes the panel at any threshold up to 5.
            if (selectLandmarkModel && std::hypot(move.MoveVector.x, move.MoveVector.y) >= mapScrollThreshold)
                Hide();
        });
        town.Receive<HideLandmarkDetailMessage>().Subscribe(this, [this] {
            if (selectLandmarkModel)
                Hide();
        });
        auto& war = GvgZemMessageBroker::Broker();
        war.Receive<ZemReceivedSuccessDeclareWarMessage>().Subscribe(
            this, [this](const ZemReceivedSuccessDeclareWarMessage& declared) {
                // Passed on for any site, not just the open one, because the buttons may change
                // with a declaration made elsewhere.
                if (selectLandmarkModel)
                    OnZemReceivedSuccessDeclareWar(declared.SiteId);
            });
        war.Receive<ZemReceivedUpdateSiteUnitsMessage>().Subscribe(
            this, [this](const ZemReceivedUpdateSiteUnitsMessage& units) {
                // New units at the open site affect only the team display here; the buttons are
                // left as they are.
                if (IsOpen(units.SiteId))
                    UpdateTeamParts();
            });
        war.Receive<ZemReceivedChangeOwnerMessage>().Subscribe(this,
                                                               [this](const ZemReceivedChangeOwnerMessage& change) {
                                                                   if (IsOpen(change.SiteId))
                                                                       ChangeOwner(true);
                                                               });
        war.Receive<ZemReceivedFixedOwnerMessage>().Subscribe(this, [this](const ZemReceivedFixedOwnerMessage& fixed) {
            if (IsOpen(fixed.SiteId))
                ChangeOwner(true);
        });
        war.Receive<ZemReceivedResponseGetSiteOverviewMessage>().Subscribe(
            this, [this](const ZemReceivedResponseGetSiteOverviewMessage& overview) {
                // An overview arriving for the open site closes the panel instead of refreshing
                // it.
                if (IsOpen(overview.SiteId))
                    Hide();
            });
        war.Receive<ZemReceivedChangeInternalStatusMessage>().Subscribe(this, [this] {
            if (selectLandmarkModel)
                UpdateButtons();
        });
        war.Receive<ZemReceivedNoticeDeclarableWarTimeMessage>().Subscribe(this, [this] {
            // Only the cool time is worked out again; which buttons are shown does not change.
            if (selectLandmarkModel)
                SetupEntryCoolTime();
        });
        goDetailContent->SetActive(false);
    }

    // False while nothing is open, so handlers can pass any site id without checking the model
    // first.
    bool IsOpen(int siteId) const { return selectLandmarkModel && selectLandmarkModel->SiteId() == siteId; }

    /// The guild's declarations left and the cool time change with any site's declaration.
    void OnZemReceivedSuccessDeclareWar(int siteId)
    {
        if (IsOpen(siteId))
            UpdateTeamParts();
        UpdateButtons();
    }

    void OnOpenLandmarkDetail(const Ref<MapLandmarkInformationModel>& model)
    {
        goDetailContent->SetActive(true);
        // The previous site must lose its highlight before the model is replaced, since afterwards
        // nothing here refers to it.
        if (selectLandmarkModel)
            selectLandmarkModel->SetSelect(false);
        selectLandmarkModel = model;
        model->SetSelect(true);
        siteIconTexture->LoadAssetBundle(model->IconPath, false, true);
        siteName->SetText(model->Site->Name);
        siteTypeName->SetText(model->Site->SiteTypeName());
        for (const auto& image : siteTypeImages)
            image->SetColor(model->FrameColor);
        if (const auto required = GvgUtility::War().GetSiteTypeRequiredUnitSetting(model->Site->SiteType))
            siteConditionText->Format(required->MinimumUnitsRequiredForAction);
        // Fills the slots from the front and hides those left over. With 5 slots and 3 items,
        // slots 0 to 2 are shown and 3 and 4 hidden; items beyond the last slot are not shown.
        const auto showRewards = [](const auto& thumbnails, const auto& items) {
            for (size_t i = 0; i < thumbnails.size(); ++i) {
                const bool shown = i < items.size();
                thumbnails[i]->SetActive(shown);
                if (shown)
                    thumbnails[i]->Setup(items[i]->ItemType, items[i]->ItemId, items[i]->Quantity);
            }
        };
        if (model->SiteReward) {
            showRewards(rewards, model->SiteReward->FixedRewards());
            showRewards(randomRewards, model->SiteReward->LotRewards());
        } else {
            // Without a reward entry every slot is hidden, or the rewards of the site opened
            // before would stay on screen.
            for (const auto& thumbnail : rewards)
                thumbnail->SetActive(false);
            for (const auto& thumbnail : randomRewards)
                thumbnail->SetActive(false);
        }
        UpdateTeamParts();
        UpdateButtons();
    }

    void UpdateTeamParts()
    {
        if (selectLandmarkModel)
            teamParts->Setup(selectLandmarkModel->SiteId());
    }

    // Needs a selected model, because the site id is read from it; callers check that first.
    void UpdateButtons()
    {
        // Done before the early return below, so that no cool-time timer keeps running once the
        // result is being kept.
        EndEntryCoolTime();
        const auto war = EntityRepository::Get<GvgEntity>();
        if (war->TourStatusType == GvgTourStatusType::keep_result) {
            goButtons->SetActive(false);
            return;
        }
        const int siteId = selectLandmarkModel->SiteId();
        memberSelectButton->SetActive(war->CanMemberStack(siteId));
        // The entry button's slot, so that its cool-time mark goes with it and never stands alone.
        goEntry->SetActive(war->CanDeclareWar(siteId));
        SetupEntryCoolTime();
    }

    double CoolTimeSecondsLeft() const
    {
        // Taken from the server's clock at each call, so it turns negative once the end has
        // passed.
        return (GvgUtility::War().EntryCoolTimeEndAt - ServerDateTime::Now()).TotalSeconds();
    }

    /// A later notice may move the end either way, so the timers of the last one are ended first: left running, the
    /// old end would mark the button ready while the server still refuses.
    void SetupEntryCoolTime()
    {
        EndEntryCoolTime();
        const double seconds = CoolTimeSecondsLeft();
        SetActiveEntryCoolTime(seconds > 0);
        // With no time left the mark is already off, and no timers are needed.
        if (seconds <= 0)
            return;
        // Written at once, so the number is right before the tick timer first runs.
        UpdateEntryCoolTimeText();
        // This timer ends the cool time, while the one-second timer only rewrites the text. With
        // 12.5 seconds left, the button becomes ready after 12.5 seconds and not on a whole tick.
        coolTimeEnd = RunAfter(
            this, seconds,
            [this] {
                SetActiveEntryCoolTime(false);
                // Also stops the one-second timer, which would otherwise go on repeating.
                EndEntryCoolTime();
            },
            TimeMode::Real);
        coolTimeTick = RunEvery(this, 1, [this] { UpdateEntryCoolTimeText(); }, TimeMode::Real);
    }

    void EndEntryCoolTime()
    {
        coolTimeEnd.Dispose();
        coolTimeTick.Dispose();
    }

    void SetActiveEntryCoolTime(bool isActive)
    {
        // Kept for OnClickEntry, which decides by this flag whether a tap is answered with a toast
        // or a request.
        isActiveEntryCoolTime = isActive;
        entryButton->SetColor(!isActive);
        goEntryCoolTime->SetActive(isActive);
    }

    // Fractions are cut off and negatives raised to 0: 12.7 seconds shows as 12, and the last part
    // of a second shows as 0 while the cool time is still active.
    void UpdateEntryCoolTimeText() { entryCoolTimeText->Format(std::max(0, static_cast<int>(CoolTimeSecondsLeft()))); }

    void OnClickEntry()
    {
        if (isActiveEntryCoolTime)
            return ShowLocalizedToast(this, "TownGvgLandmarkDetailLayer-11");
        // The request goes out only if a handler is registered; otherwise the tap has no effect.
        // The panel itself changes later, when the success notice arrives.
        if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>())
            zem->RequestDeclareWar(selectLandmarkModel->SiteId());
    }

    void OnClickSite()
    {
        TownBroker::CurrentOrGlobal().Publish(OpenBattleStatusMessage{selectLandmarkModel->SiteId()});
    }

    void OnClickMemberSelect()
    {
        TownBroker::CurrentOrGlobal().Publish(OpenMemberSelectMessage{selectLandmarkModel, false});
    }

    // The open site has a new or fixed owner, so what the panel shows is out of date; it is
    // closed, not refilled.
    void ChangeOwner(bool isShowToast)
    {
        if (isShowToast)
            ShowLocalizedToast(this, "TownGvgLandmarkDetailLayer-06");
        Hide();
    }

    void Hide()
    {
        goDetailContent->SetActive(false);
        // The highlight is taken off while the model is still held. Once it is null, IsOpen
        // answers false and later notices leave the closed panel alone.
        if (selectLandmarkModel)
            selectLandmarkModel->SetSelect(false);
        selectLandmarkModel = nullptr;
        // The timers belong to the site just closed and must not go on updating a hidden panel.
        EndEntryCoolTime();
        // The selected site id in the view's properties is reset together with the model, so the
        // two do not disagree after closing.
        GetProperties()->SetSelectedSiteId(0);
    }

    Handle<EngineObject> goDetailContent;
    Handle<UITextureLoader> siteIconTexture;
    Handle<Text> siteName;
    Handle<Text> siteTypeName;
    std::vector<Handle<Image>> siteTypeImages;
    Handle<UILocalizationText> siteConditionText;
    Handle<EngineObject> goButtons;
    Handle<CommonPushButton> siteButton;
    Handle<CommonPushButton> entryButton;
    Handle<EngineObject> goEntry;
    Handle<CommonPushButton> memberSelectButton;
    Handle<EngineObject> goEntryCoolTime;
    Handle<UILocalizationText> entryCoolTimeText;
    std::vector<Handle<CommonItemTypeThumbnail>> rewards;
    std::vector<Handle<CommonItemTypeThumbnail>> randomRewards;
    Handle<LandmarkTeamParts> teamParts;
    float mapScrollThreshold = 0;
    FIELDS(goDetailContent, siteIconTexture, siteName, siteTypeName, siteTypeImages, siteConditionText, goButtons,
           siteButton, entryButton, goEntry, memberSelectButton, goEntryCoolTime, entryCoolTimeText, rewards,
           randomRewards, teamParts, mapScrollThreshold)

    Ref<MapLandmarkInformationModel> selectLandmarkModel;
    bool isActiveEntryCoolTime = false;
    // Both are held so that EndEntryCoolTime can stop them before a new pair starts.
    Subscription coolTimeEnd;
    Subscription coolTimeTick;
};

REGISTER_COMPONENT(TownGvgLandmarkDetailLayer);

} // namespace
} // namespace Orvel

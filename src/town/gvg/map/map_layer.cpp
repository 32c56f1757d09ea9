/*
 * Runs the map screen of a guild war, from joining the session to the sites, the roads and the
 * phase effects. Entering the layer connects the session; when the war's description arrives,
 * InitializeMap builds markers and roads once from the master tables, and NextInitializeStep walks
 * the first visit's screens until FinishInitializeStep. The entity behind GvgUtility::War() holds
 * the live state, while the layer's properties keep the battle group and the selected site. After
 * that, messages on the town's and the session's brokers drive the map. The conquest's effects
 * wait until the steps are finished and the layer is in view.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/downloads/download_spot_view.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/storage/stored_settings.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/units/voice.h"
#include "messages/back_button_messages.h"
#include "messages/overlay_messages.h"
#include "messages/town_broker.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "town/gvg/chat/gvg_chat.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map/gvg_announcement.h"
#include "town/gvg/map/gvg_map_rules.h"
#include "town/gvg/map/gvg_map_widgets.h"
#include "town/gvg/map_landmark_information_model.h"
#include "ui/gestures/gestures.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"
#include "view/view_messages.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// The map of one battle group: its sites and roads, the phase, and the way to every other screen of the war.
class TownGvgMapLayer final : public ViewLayerOf<GvgMapProperties> {
public:
    // The value names the step last dealt with, not the one to come: NextInitializeStep moves it
    // on before it opens a screen, so SeasonResult means that the season's result is on show, has
    // been answered or was skipped.
    NESTED_ENUM(InitializeStep, ZemConnect, DownloadSpot, SeasonResult, SeasonMusic, ClassAnnouncement, RecommendMember,
                Finish);

private:
    // The effects go off with the layer, so that neither stands half played when the map is shown
    // again. The stored day stays, so an effect cut off here is not repeated for the same conquest
    // day.
    void OnDisable() override
    {
        HideEffect(conquerStartEffect);
        HideEffect(conquerEndEffect);
    }

    void InitializeOnce() override
    {
        directionTimerUI->Hide();
        informationButton->OnClickUp().Subscribe(this, [this] {
            const auto information = New<TownGvgInformationProperties>();
            information->SetBattleGroupId(GetProperties()->BattleGroupId());
            Director().Push(ViewNames::TownGvgInformation, information);
        });
        // The list answers with a site's ID when the player asked to go there. The map jumps to it
        // without a tween, and an ID that has no model on this map is ignored.
        areaButton->OnClickUp().Subscribe(this, [this] {
            Director()
                .Push(ViewNames::TownGvgLandmarkListDialog)
                .OnResult(this, [this](const PopLandmarkListDialogProperties& list) {
                    if (list.IsFocus)
                        if (const auto model = ModelOf(list.FocusSiteId))
                            OpenLandmarkDetail(model, false);
                });
        });
        zoomButton->OnClickUp().Subscribe(this, [this] { OnClickZoom(); });
        chatButton->OnTapped().Subscribe(this, [this] { chatPanel->Ask(); });
        chatArea->OnTapped().Subscribe(this, [this] { chatPanel->Ask(); });
        // The preview makes way for the open chat.
        chatPanel->OnShown().Subscribe(this, [this](bool isShown) { chatArea->GetObject()->SetActive(!isShown); });
        // A press on the map already closes the open site's card, before it is known whether a
        // drag will follow. The drag itself goes out as plain deltas for whoever listens on the
        // town's broker.
        mapDragDetector->OnInitializePotential().Subscribe(
            this, [](const PointerEvent&) { TownBroker::CurrentOrGlobal().Publish(HideLandmarkDetailMessage{}); });
        mapDragDetector->OnMove().Subscribe(this, [](const PointerEvent& event) {
            TownBroker::CurrentOrGlobal().Publish(MoveMapScrollMessage{{event.delta.x, event.delta.y}});
        });

        auto& town = TownBroker::CurrentOrGlobal();
        // Leaving another tour's map takes two stages: the disconnect is requested here, and
        // OnZemSuccessDisconnected opens the own map once it is done. Taps are blocked in between,
        // so the connection is checked first: with nothing to disconnect, the block must not be
        // set.
        otherTourInformation->OnBackTapped().Subscribe(this, [this] {
            const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>();
            if (!zem || !zem->IsConnect())
                return;
            SetTapsBlocked(this, true);
            zem->Disconnect(GvgDisconnectedType::BackToOwnTour);
        });
        town.Receive<OpenBattleStatusMessage>().Subscribe(
            this, [this](const OpenBattleStatusMessage& open) { OpenBattleStatus(open.SiteId); });
        // The markers' guild effects rest while the member selection lies over the map. The
        // closing message below turns them on again, so the two handlers must stay a pair.
        town.Receive<OpenMemberSelectMessage>().Subscribe(this, [this](const auto&) {
            if (IsActiveInHierarchy())
                for (const auto& marker : landmarkInformations)
                    marker->IsEnableGuildEffect = false;
        });
        town.Receive<ClosedMemberSelectMessage>().Subscribe(this, [this](const ClosedMemberSelectMessage& closed) {
            if (!IsActiveInHierarchy())
                return;
            for (const auto& marker : landmarkInformations)
                marker->IsEnableGuildEffect = true;
            // The ID is 0 when the site did not change hands while the selection was open, and
            // PlayChangeOwnerEffectOf then plays nothing.
            PlayChangeOwnerEffectOf(closed.UpdateOwnerSiteId);
        });
        // A view torn down before the war was described would leave the curtain over the screens
        // that follow, so it is lifted here as well as in OnLayerExit.
        Broker::Receive<ViewTerminate>().Subscribe(this, [this](const ViewTerminate& terminate) {
            if (terminate.View == GetView())
                Broker::Publish(CurtainMessage{false, false});
        });

        // Season and week are read once and kept as they were on entering; InitializeUI and
        // InitializeMap both use these copies. A season ID of 0 stands for no current season.
        seasonId = GvgUtility::War().CurrentSeason ? GvgUtility::War().CurrentSeason->id : 0;
        weekNumber = GvgUtility::War().CurrentWeekNumber;
        GvgUtility::War().UpdateIsOwnTour(GetProperties()->BattleGroupId());
        initializeStep = InitializeStep::ZemConnect;
        GetProperties()->SetIsFinishInitializeStep(0);

        // Each effect's object is active just while its timeline runs: PlayEffectOnce switches it
        // on, and the end of the timeline switches it off here.
        for (const auto& effect : {conquerStartEffect, conquerEndEffect}) {
            effect->GetObject()->SetActive(false);
            effect->OnStopped().Subscribe(this, [effect] { effect->GetObject()->SetActive(false); });
        }
        // Covered until the war has been described.
        Broker::Publish(CurtainMessage{true, false});
        // InitializeMap shows the root again together with lifting the curtain, so unfilled
        // templates are not seen before then.
        goRootUI->SetActive(false);

        // The key counts here when the map is built and its view is on top; a screen pushed over
        // the map deals with the key itself.
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            if (IsActiveInHierarchy() && isInitializedMap && Director().TopView() == GetView())
                OnBackKey();
        });
        auto& zem = GvgZemMessageBroker::Broker();
        zem.Receive<ZemReceivedGetInfoMessage>().Subscribe(this,
                                                           [this](const auto&) { OnZemReceivedGetInfoMessage(); });
        zem.Receive<ZemReceivedChangeInternalStatusMessage>().Subscribe(
            this, [this](const auto&) { OnZemReceivedChangeInternalStatus(); });
        zem.Receive<ZemSuccessDisconnectedMessage>().Subscribe(this, [this](const ZemSuccessDisconnectedMessage& end) {
            // Other kinds of disconnect also arrive on this broker, but just the one requested by
            // the back button may replace the map.
            if (end.DisconnectedType == GvgDisconnectedType::BackToOwnTour)
                OnZemSuccessDisconnected();
        });
    }

    /// The map makes the war's session, unless one goes on, and the queue of its fights' banners, each on an object
    /// of its own; the screens over it find them.
    void OnLayerEnter() override
    {
        auto zem = ComponentLocator::GetOrNull<GvgZemHandler>();
        if (!zem)
            zem = EngineObject::Create("GvgZemHandler")->AddComponent<GvgZemHandler>();
        // Connect is called for a session that was already there as well, since this map may
        // belong to another battle group than the one before.
        zem->Connect(GetProperties()->BattleGroupId(), GetView());
        if (const auto announcements = ComponentLocator::GetOrNull<GvgAnnouncementHandler>())
            announcements->Clear();
        else
            EngineObject::Create("GvgAnnouncementHandler")->AddComponent<GvgAnnouncementHandler>();
    }

    void OnLayerAppearOnce() override { InitializeUI(); }

    // When the session has already received its description, there is no message to wait for: the
    // steps are finished at once, without the music download or the first visit's screens, and the
    // map is built straight away.
    void InitializeUI()
    {
        if (GvgUtility::War().TourStatusType == GvgTourStatusType::keep_result)
            recommendMemberInformation->SetActive(false);
        else
            recommendMemberInformation->Setup(seasonId, weekNumber);
        if (GvgUtility::War().IsInitializedZem) {
            FinishInitializeStep();
            InitializeMap();
        }
    }

    void OnLayerExit() override { Broker::Publish(CurtainMessage{false, false}); }

    /// A site's screens, however deep they went, come back here through its battle status, telling when the site
    /// changed hands.
    void OpenBattleStatus(int siteId)
    {
        const auto properties = New<TownGvgBattleStatusProperties>();
        properties->SetSiteId(siteId);
        Director()
            .Push(ViewNames::TownGvgBattleStatus, properties)
            .OnResult(this, [this](const GvgUtility::PopAutoCloseProperties& closed) {
                PlayChangeOwnerEffectOf(closed.UpdateOwnerSiteId());
            });
    }

    // The layer also resumes between the first visit's screens, so nothing is played before
    // Finish. Afterwards this makes up for a status change that came while another screen covered
    // the map and was passed over by OnZemReceivedChangeInternalStatus.
    void OnLayerResumeFrom(const std::string&, const Ref<Properties>&) override
    {
        if (initializeStep == InitializeStep::Finish) {
            PlayConquerStartOrEndEffect();
            GvgUtility::PlayBgm(0);
        }
    }

    // The war's description and its phases.

    void OnZemReceivedGetInfoMessage()
    {
        // Building comes first, as it also lifts the curtain, which must not depend on the
        // season's row or on the download below.
        InitializeMap();
        const auto season = Table<GvgSeasonData>().FirstOrDefaultWithErrorLog(seasonId);
        if (!season)
            return;
        // InitializeMap returns early once the markers exist, so a later description reaches their
        // team parts through this loop.
        for (const auto& marker : landmarkInformations)
            marker->UpdateTeamParts();
        // The step is set before the download is asked for, because NextInitializeStep reads it as
        // soon as the callback runs, be that at once or after a long load.
        initializeStep = InitializeStep::DownloadSpot;
        ComponentLocator::Get<DownloadSpotView>()->DownloadLinkedToMusicIfNeeded(season->BattleMusicId, this,
                                                                                 [this] { NextInitializeStep(); });
    }

    void OnZemReceivedChangeInternalStatus()
    {
        // The picture, timer and guide are brought up to date even while the map is covered.
        // Effect and music need the layer in view, and OnLayerResumeFrom catches up on them.
        UpdateTourStatusUI();
        if (IsActiveInHierarchy() && initializeStep == InitializeStep::Finish) {
            PlayConquerStartOrEndEffect();
            GvgUtility::PlayBgm(0);
        }
    }

    void OnZemSuccessDisconnected()
    {
        SetTapsBlocked(this, false);
        const auto map = New<GvgMapProperties>();
        // The group comes from the entity, not from this layer's properties, which still name the
        // tour that is being left.
        map->SetBattleGroupId(GvgUtility::War().BattleGroupId);
        Director().Replace(0, ViewNames::TownGvgMap, map);
    }

    // One press undoes one thing, from the top down: the chat, then a site's card, then the visit
    // to another tour, and the map itself last.
    void OnBackKey()
    {
        // The open chat goes first, as its close button takes it.
        if (chatPanel->Dismiss())
            return;
        // An open site's panel goes first, as a drag of the map would take it: the player stays at the war.
        if (GetProperties()->SelectedSiteId() != 0) {
            Orvel::PlaySe(SeType::Select);
            return TownBroker::CurrentOrGlobal().Publish(HideLandmarkDetailMessage{});
        }
        // On another tour's map the key acts as that tour's back button, so the session is ended
        // properly instead of the view being popped with it still connected.
        if (!GvgUtility::War().IsOwnTour && GvgUtility::War().BattleGroupId != 0)
            return otherTourInformation->ClickBackButton();
        Orvel::PlaySe(SeType::Select);
        PopView();
    }

    // The first visit's screens, each opened once the one before has answered.

    void NextInitializeStep()
    {
        using enum InitializeStep;
        const GvgEntity& war = GvgUtility::War();
        // A step with nothing to show breaks out of the switch and the loop tries the next; a step
        // with a screen returns, and the screen's answer calls this method again. After the
        // download, a season result already seen moves the step from DownloadSpot to SeasonResult,
        // and the second turn moves it to SeasonMusic and opens the music screen if that is new.
        while (true) {
            switch (initializeStep) {
            case DownloadSpot:
                // The first visit's screens belong to the player's own tour, so a visit to another
                // one goes straight to the end.
                if (!war.IsOwnTour)
                    return FinishInitializeStep();
                // The step moves on before the screen opens. Were it left as it was, the answer
                // would come back to this same case.
                initializeStep = SeasonResult;
                // The first look is asked about last, so that the question is not put when there
                // is no valid ranking to show.
                if (war.PreviousSeasonRanking && war.PreviousSeasonRanking->IsValid() &&
                    GvgFirstLook::IsLastSeasonResultFirstLook())
                    return Push(ViewNames::TownGvgSeasonResultAnnouncement);
                break;
            case SeasonResult:
                // While a past result is being kept, the walk ends after that result: the music,
                // class and recommended member screens are left out.
                if (war.TourStatusType == GvgTourStatusType::keep_result)
                    return FinishInitializeStep();
                initializeStep = SeasonMusic;
                if (GvgFirstLook::IsSeasonMusicFirstLook())
                    return Push(ViewNames::TownGvgSeasonMusic);
                break;
            case SeasonMusic:
                initializeStep = ClassAnnouncement;
                if (war.CurrentWeekRanking && war.CurrentWeekRanking->IsValid() &&
                    GvgFirstLook::IsClassAnnouncementFirstLook())
                    return Push(ViewNames::TownGvgClassAnnouncement);
                break;
            case ClassAnnouncement:
                initializeStep = RecommendMember;
                if (GvgFirstLook::IsRecommendMemberFirstLook())
                    return Push(ViewNames::TownGvgBonusCharacterDialog);
                break;
            case RecommendMember: return FinishInitializeStep();
            // A call at ZemConnect or Finish does nothing, so a late answer cannot start the walk
            // again.
            default: return;
            }
        }
    }

    // What a screen answers does not matter here; that it answered is enough to go on.
    void Push(std::string_view viewName)
    {
        Director().Push(viewName).OnResult(this, [this] { NextInitializeStep(); });
    }

    void FinishInitializeStep()
    {
        // Finish must be set before the effect is tried below, since PlayConquerStartOrEndEffect
        // refuses to play at an earlier step. The property keeps the fact for later readers, and
        // the message tells those already listening.
        initializeStep = InitializeStep::Finish;
        GetProperties()->SetIsFinishInitializeStep(1);
        TownBroker::CurrentOrGlobal().Publish(FinishGvgMapInitializeStepMessage{});
        PlayConquerStartOrEndEffect();
    }

    // The map.

    void InitializeMap()
    {
        // The curtain and the root are handled on every call, the building below just on the
        // first: std::exchange hands back the old flag while setting it, so a second description
        // adds no second set of markers.
        Broker::Publish(CurtainMessage{false, false});
        goRootUI->SetActive(true);
        if (std::exchange(isInitializedMap, true))
            return;
        // The stored zoom is read before anything is scaled, because the markers' scale and the
        // content's rate further down both follow from isZoomOut.
        isZoomOut = IsLastZoomOut();
        ShowZoomIcon();

        const GvgEntity& war = GvgUtility::War();
        // The group must be known before UpdateTourStatusUI, which needs its resource ID for the
        // picture and returns early without it.
        siteGroup = Table<GvgSiteGroupData>().FirstOrDefaultWithErrorLog(war.SiteGroupId);
        UpdateTourStatusUI();
        GvgZemMessageBroker::Broker().Publish(UpdateChatMessage{true});

        const int battleGroupId = GetProperties()->BattleGroupId();
        ownTourInformation->SetActive(war.IsOwnTour);
        otherTourInformation->SetActive(!war.IsOwnTour);
        goOtherTourBackground->SetActive(!war.IsOwnTour);
        if (war.IsOwnTour)
            ownTourInformation->Setup(seasonId, battleGroupId);
        else
            otherTourInformation->Setup(battleGroupId);

        for (const auto& site :
             Table<GvgSiteData>().Where([&](const GvgSiteData& row) { return row.SiteGroupId == war.SiteGroupId; }))
            models.push_back(New<MapLandmarkInformationModel>(siteGroup, site, seasonId));

        const float markerScale = LandmarkZoomScale();
        for (const auto& model : models) {
            // The template itself serves as the first marker and is copied for the rest: three
            // sites give the template and two copies. The copies stay under the same parent and
            // get their own model in Setup.
            const auto marker =
                landmarkInformations.empty()
                    ? landmarkInformationTemplate
                    : Instantiate(landmarkInformationTemplate, landmarkInformationTemplate->GetTransform()->Parent());
            marker->GetObject()->SetName(fmt::format("LandmarkInformation_{0}", model->SiteId()));
            marker->Setup(model);
            marker->SetZoomScale(markerScale);
            marker->OnTapped().Subscribe(
                this, [this](const Ref<MapLandmarkInformationModel>& site) { OpenLandmarkDetail(site, true); });
            landmarkInformations.push_back(marker);
        }
        // Without any site the template would stay on the map as an empty marker, so it is hidden.
        landmarkInformationTemplate->GetObject()->SetActive(!models.empty());

        const auto siteIds = Select(models, [](const auto& model) { return model->SiteId(); });
        // A road is drawn when both of its ends are sites of this map; a link with one end
        // elsewhere would have nowhere to lead.
        for (const auto& link : Table<GvgSiteLinkData>().Where([&](const GvgSiteLinkData& row) {
                 return Contains(siteIds, row.Site1Id) && Contains(siteIds, row.Site2Id);
             })) {
            // As with the markers, the first road uses the template and the others are copies of
            // it.
            const auto line = landmarkLines.empty()
                                  ? landmarkLineTemplate
                                  : Instantiate(landmarkLineTemplate, landmarkLineTemplate->GetTransform()->Parent());
            line->Setup(link);
            landmarkLines.push_back(line);
        }
        landmarkLineTemplate->GetObject()->SetActive(!landmarkLines.empty());

        // The content takes its scale at once, so that it matches the rate with which the first
        // focus computes its position.
        const float rate = CurrentZoomRate();
        zoomContents->SetLocalScale({rate, rate, rate});
        InitializeFirstFocusLandmark();
        GvgUtility::PlayBgm(0);
        GvgUtility::War().UpdateBadge();
    }

    void UpdateTourStatusUI()
    {
        // A status change may arrive before InitializeMap has found the group; there is no picture
        // to choose yet, and InitializeMap calls this method itself.
        if (!siteGroup)
            return;
        const GvgEntity& war = GvgUtility::War();
        using enum GvgServerInternalStatus;
        goMidnight->SetActive(war.InternalStatus == post_conquer);
        // The choice relies on the order of the enum's values: those below conquer get the day
        // picture, conquer and those above it the night one.
        const std::string path = ResourcePaths::Format(
            war.InternalStatus < conquer ? PathType::GvgMapImage : PathType::GvgMapNightImage, siteGroup->ResourceId);
        // Statuses that share a picture do not load it again. The largest scale is set before the
        // load, which with the default rates makes it 0.7, the larger of 0.7 and 0.5.
        if (path != mapTexture->CurrentCallPath()) {
            // Even zoomed in, the map is drawn smaller than it is laid out: a picture for its laid-out size would hold
            // more pixels than are ever seen, on the GPU and in every still of the screen.
            mapTexture->LargestScale = std::max(zoomInRate, zoomOutRate);
            mapTexture->LoadAssetBundle(path, false, true);
        }
        // While the result is kept there is no phase to count down to, so the timer and the guide
        // go and the method ends before they are filled.
        if (war.TourStatusType == GvgTourStatusType::keep_result) {
            directionTimerUI->Hide();
            statusGuideMessage->SetActive(false);
            return;
        }
        statusGuideMessage->SetActive(true);
        statusGuideMessage->SetupGuideText();
        directionTimerUI->UpdateUI();
    }

    // Gives null for an ID that is not on this map, which the callers check or pass to
    // OpenLandmarkDetail, where null does nothing.
    Ref<MapLandmarkInformationModel> ModelOf(int siteId) const
    {
        const auto found =
            std::ranges::find_if(models, [siteId](const auto& model) { return model->SiteId() == siteId; });
        return found == models.end() ? nullptr : *found;
    }

    void PlayChangeOwnerEffectOf(int siteId)
    {
        for (const auto& marker : landmarkInformations)
            if (siteId != 0 && marker->SiteId() == siteId)
                marker->PlayChangeOwnerEffects();
    }

    void InitializeFirstFocusLandmark()
    {
        // A site still selected in the properties gets its card opened again, without a tween. If
        // it is not on this map, the map is left where it is rather than moved to another site.
        if (const int selected = GetProperties()->SelectedSiteId(); selected != 0) {
            if (const auto model = ModelOf(selected))
                OpenLandmarkDetail(model, false);
            return;
        }
        if (models.empty())
            return;
        const int own = GvgMap::OwnGuildId();
        // The copy is sorted, not the models themselves, which keep their order alongside the
        // markers.
        auto ordered = models;
        // The lowest order comes first, and the lower site ID decides between equals, so the same
        // state gives the same site: (1, 9) stands before (2, 3), and (1, 4) before (1, 9).
        std::ranges::sort(ordered, [own](const auto& a, const auto& b) {
            const auto orderA = GvgMap::OrderOf(GvgUtility::War().GetSite(a->SiteId()).Get(), own);
            const auto orderB = GvgMap::OrderOf(GvgUtility::War().GetSite(b->SiteId()).Get(), own);
            return std::pair(orderA, a->SiteId()) < std::pair(orderB, b->SiteId());
        });
        FocusLandmark(*ordered.front(), false);
    }

    void OpenLandmarkDetail(const Ref<MapLandmarkInformationModel>& model, bool isAnimation)
    {
        if (!model)
            return;
        // The selection is recorded before the card is announced, as OnBackKey takes a nonzero ID
        // to mean that a card is open.
        GetProperties()->SetSelectedSiteId(model->SiteId());
        FocusLandmark(*model, isAnimation, true);
        TownBroker::CurrentOrGlobal().Publish(OpenLandmarkDetailMessage{model});
    }

    /// Brings the site to the middle of the screen, or, when its card opens, beside the card with the sites that its
    /// roads join, as near as the map's edge allows.
    void FocusLandmark(const MapLandmarkInformationModel& model, bool isAnimation, bool isBesideCard = false)
    {
        // A focus still under way would go on pulling the content towards the earlier site, so it
        // is stopped before the new position is set.
        focusTween.Kill();
        const float rate = CurrentZoomRate();
        const glm::vec3 location = model.Location();
        const float x = isBesideCard ? BesideCardX(model, rate) : 0;
        // The content moves against the site's own offset, scaled by the zoom. A site at (200,
        // -100) with rate 0.7 and x at 0 asks for (-140, 70), which Covering then draws back if it
        // would show what lies beyond the map.
        const Vector3 target = Covering({x - location.x * rate, -location.y * rate, 0}, rate);
        if (isAnimation) {
            focusTween = Tweens::LocalMove(this, zoomContents, target, focusDuration).SetEase(Ease::Linear);
            focusTween.OnComplete([this] { focusTween = {}; });
        } else {
            zoomContents->SetLocalPosition(target);
        }
        // Left-over scrolling speed would carry the map away from the site just brought into view.
        mapScrollRect->StopMovement();
    }

    /// Where the site stands across the part of the screen that its card leaves on the left, from the middle: with as
    /// many of the sites its roads join whole beside it as that part holds, the nearest first.
    float BesideCardX(const MapLandmarkInformationModel& model, float rate) const
    {
        const Handle<RectTransform> content = zoomContents.As<RectTransform>();
        const Handle<RectTransform> view = content ? content->Parent().As<RectTransform>() : nullptr;
        const auto marker = landmarkInformationTemplate ? landmarkInformationTemplate->GetRectTransform() : nullptr;
        // Without a parent rectangle or a marker there is nothing to measure, and the site goes to
        // the middle.
        if (!view || !marker)
            return 0;
        const float width = view->Size().x;
        // Half a marker's width as it appears on screen: its own scale, the marker's zoom scale
        // and the content's rate all apply. A marker 200 wide, with both scales at 1 and a rate of
        // 0.7, gives 70.
        const float halfWidth = marker->Size().x / 2 * marker->LocalScale().x * LandmarkZoomScale() * rate;
        const int siteId = model.SiteId();
        std::vector<float> neighbours;
        // A link may name the site at either end, so both are tested. The distances are signed,
        // negative to the left, and in screen scale; sites without a model here are left out.
        for (const GvgSiteLinkData& link : Table<GvgSiteLinkData>())
            if (link.Site1Id == siteId || link.Site2Id == siteId)
                if (const auto other = ModelOf(link.Site1Id == siteId ? link.Site2Id : link.Site1Id))
                    neighbours.push_back((other->Location().x - model.Location().x) * rate);
        // Positions count from the middle of the view: with a width of 1000 and a card reaching
        // 400, the free part runs from -500 to 100.
        return GvgMap::FocusedVenueX(-width / 2, width / 2 - detailCardReach, halfWidth, neighbours);
    }

    void OnClickZoom()
    {
        isZoomOut = !isZoomOut;
        // The choice is stored at once, so that the next map opens at the same zoom.
        StoredSettings::SetInt(StoredSettingsKeys::GvgMapIsLastZoomOut, isZoomOut ? 1 : 0);
        ShowZoomIcon();
        mapScrollRect->StopMovement();
        const float rate = CurrentZoomRate();
        // This is the scale the content has right now, which during a running zoom lies between
        // the two rates. Dividing by it keeps the position right when the button is tapped again
        // midway.
        const float scale = zoomContents->LocalScale().x;
        scaleTween.Kill();
        scaleTween = Tweens::Scale(this, zoomContents, {rate, rate, rate}, zoomDuration).SetEase(zoomEase);
        scaleTween.OnComplete([this] { scaleTween = {}; });
        positionTween.Kill();
        // The offset scales with the content, so that what stands in the middle stays there.
        const Vector3 position = Covering(zoomContents->LocalPosition() * (rate / scale), rate);
        positionTween = Tweens::LocalMove(this, zoomContents, position, zoomDuration).SetEase(zoomEase);
        positionTween.OnComplete([this] { positionTween = {}; });
        // The markers change over the same time and ease as the content, so that the two stay in
        // step throughout the zoom.
        for (const auto& marker : landmarkInformations)
            marker->PlayZoomScale(LandmarkZoomScale(), zoomDuration, zoomEase);
    }

    /// The button offers the other zoom: out while the map is zoomed in, in while it is zoomed out.
    void ShowZoomIcon()
    {
        if (zoomIcon)
            zoomIcon->SetIcon(isZoomOut ? zoomInIcon : zoomOutIcon);
    }

    /// The position nearest to that one at which the content, at that scale, leaves nothing beyond the map in view.
    Vector3 Covering(Vector3 position, float rate) const
    {
        const Handle<RectTransform> content = zoomContents.As<RectTransform>();
        const Handle<RectTransform> view = content ? content->Parent().As<RectTransform>() : nullptr;
        if (!view)
            return position;
        // The size is the laid-out one, so it is multiplied by the rate to compare it with the
        // view. Depth takes no part and is passed through unchanged.
        const Vector2 covering = GvgMap::CoveringPosition(Vector2(position), content->Size() * rate, view->Size());
        return {covering, position.z};
    }

    static bool IsLastZoomOut() { return StoredSettings::GetInt(StoredSettingsKeys::GvgMapIsLastZoomOut) != 0; }
    float CurrentZoomRate() const { return GvgMap::ZoomRate(isZoomOut, zoomInRate, zoomOutRate); }
    float LandmarkZoomScale() const { return GvgMap::LandmarkZoomScale(isZoomOut, zoomInRate, zoomOutRate); }

    // The conquest's start and end, once a day each.

    void PlayConquerStartOrEndEffect()
    {
        // The finish of the steps, a resume and a status change all end up here. They may call as
        // often as they like, as PlayEffectOnce remembers the day.
        const GvgEntity& war = GvgUtility::War();
        if (!IsActiveInHierarchy() || initializeStep != InitializeStep::Finish || !war.Schedule ||
            war.TourStatusType == GvgTourStatusType::keep_result)
            return;
        using enum GvgServerInternalStatus;
        if (war.InternalStatus == conquer)
            PlayEffectOnce(StoredSettingsKeys::GvgLastPlayConquerStartEffectDate(), war.Schedule->ConquerStartAt,
                           conquerStartEffect, SeType::GvGStart, VoicePlayType::GvGStart);
        else if (war.InternalStatus == post_conquer)
            PlayEffectOnce(StoredSettingsKeys::GvgLastPlayConquerEndEffectDate(), war.Schedule->ConquerEndAt,
                           conquerEndEffect, SeType::GvGEnd, VoicePlayType::GvGEnd);
    }

    static void PlayEffectOnce(const std::string& key, DateTimeOffset at, const Handle<TimelineDirector>& effect,
                               SeType se, VoicePlayType voice)
    {
        // The day is that of the scheduled time, not of the moment of watching. With a start at
        // 21:00, a player who opens the map at 21:40 sees the effect, and one who returns at 22:10
        // does not see it again.
        const DateTime day = at.Date();
        const auto stored = DateTime::TryParse(StoredSettings::GetString(key));
        // A missing or unreadable entry counts as not yet played.
        if (stored && *stored == day)
            return;
        // The day is stored before playing, so an effect that is interrupted still counts as
        // shown.
        StoredSettings::SetString(key, day.ToString());
        effect->GetObject()->SetActive(true);
        // The timeline is rewound first, since an earlier run may have been cut off by OnDisable.
        effect->SetTime(0);
        effect->Play();
        Orvel::PlaySe(se);
        Orvel::PlayVoice(voice, GvgUtility::GetVoiceAllCharacterIds());
    }

    static void HideEffect(const Handle<TimelineDirector>& effect)
    {
        if (effect)
            effect->GetObject()->SetActive(false);
    }

    Handle<EngineObject> goRootUI;
    Handle<CommonPushButton> informationButton;
    Handle<CommonPushButton> areaButton;
    Handle<CommonPushButton> zoomButton;
    Handle<Icon> zoomIcon;
    std::string zoomInIcon = "zoom_in";
    std::string zoomOutIcon = "zoom_out";
    Handle<GvgChat::GvgChatButton> chatButton;
    Handle<GvgChat::GvgChatArea> chatArea;
    Handle<GvgChat::GvgChatDetailArea> chatPanel;
    Handle<RecommendMemberInformation> recommendMemberInformation;
    Handle<OwnTourInformation> ownTourInformation;
    Handle<OtherTourInformation> otherTourInformation;
    Handle<EngineObject> goOtherTourBackground;
    Handle<GvgDirectionTimerUI> directionTimerUI;
    Handle<GvgStatusGuideMessage> statusGuideMessage;
    float zoomInRate = 0.7f;
    float zoomOutRate = 0.5f;
    float zoomDuration = 0.3f;
    Ease zoomEase = Ease::InOutQuad;
    Handle<Transform> zoomContents;
    Handle<UITextureLoader> mapTexture;
    Handle<EngineObject> goMidnight;
    Handle<ScrollRect> mapScrollRect;
    Handle<DragDetector> mapDragDetector;
    // Both templates are also the first marker and the first road on the map, not just patterns to
    // copy from.
    Handle<MapLandmarkInformation> landmarkInformationTemplate;
    Handle<MapLandmarkLine> landmarkLineTemplate;
    float focusDuration = 0.1f;
    /// How much of the screen's width, from its right edge, a site's open card takes.
    float detailCardReach = 0;
    Handle<TimelineDirector> conquerStartEffect;
    Handle<TimelineDirector> conquerEndEffect;
    // The fields above are listed here; the state below is left out, as the layer fills it itself.
    FIELDS(goRootUI, informationButton, areaButton, zoomButton, zoomIcon, zoomInIcon, zoomOutIcon, chatButton, chatArea,
           chatPanel, recommendMemberInformation, ownTourInformation, otherTourInformation, goOtherTourBackground,
           directionTimerUI, statusGuideMessage, zoomInRate, zoomOutRate, zoomDuration, zoomEase, zoomContents,
           mapTexture, goMidnight, mapScrollRect, mapDragDetector, landmarkInformationTemplate, landmarkLineTemplate,
           focusDuration, detailCardReach, conquerStartEffect, conquerEndEffect)

    InitializeStep initializeStep = InitializeStep::ZemConnect;
    bool isZoomOut = false;
    // Zoom runs scale and position as two tweens at once, so each has its own handle to be stopped
    // by.
    Tween scaleTween;
    Tween positionTween;
    Tween focusTween;
    // Models and markers are filled together and share their indices; the roads have an order of
    // their own.
    std::vector<Ref<MapLandmarkInformationModel>> models;
    std::vector<Handle<MapLandmarkInformation>> landmarkInformations;
    std::vector<Handle<MapLandmarkLine>> landmarkLines;
    bool isInitializedMap = false;
    int seasonId = 0;
    int weekNumber = 0;
    // Null until InitializeMap has looked it up.
    Row<GvgSiteGroupData> siteGroup;
};

REGISTER_COMPONENT(TownGvgMapLayer);

} // namespace
} // namespace Orvel

/*
 * Fetches the raid's status, fills the top panel and the stage from it, and runs a battle as a
 * chain of display modes. A challenge message sends the battle request; its answer enters Start,
 * whose flash leads to Battle, and after the replay a fresh status leads back to Top. The last
 * answers are kept in responseStatus and responseResult, and the steps read them from there, so an
 * answer must be stored before its mode is entered. A few flags carry over what the next resume or
 * the next Top has to do.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/menu/menu_constants.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/stream.h"
#include "engine/render/render_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/units/avatar.h"
#include "messages/back_button_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/overlay_messages.h"
#include "messages/suppress_messages.h"
#include "messages/timeline_messages.h"
#include "messages/town_broker.h"
#include "network/api.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_raid.h"
#include "network/models/deck/deck.h"
#include "sound/se_playback.h"
#include "stage/dance/motion_show.h"
#include "stage/units/avatar/avatar_pool.h"
#include "town/guild/raid/guild_raid_battle.h"
#include "town/guild/raid/guild_raid_dialog_properties.h"
#include "town/guild/raid/guild_raid_messages.h"
#include "town/guild/raid/guild_raid_party_thumbnail.h"
#include "town/guild/raid/guild_raid_top.h"
#include "town/live/live_badge_manager.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Guild {
namespace {

/// Which stage setting shows the boss of a memoria tag.
struct GuildRaidResourceInfo {
    // Compared with the tag of the boss in the current round, which counts as 0 when the round has
    // no tag row.
    int tagId = 0;
    std::string overrideSettingName;
    FIELDS(tagId, overrideSettingName)
};

} // namespace

/// The guild raid: the boss on its stage and the top panel, and the road of one battle from the challenge through its
/// replay and score back to the top.
class TownGuildRaidLayer final : public ViewLayer {
public:
    void OnDestroy() override;

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnLayerPause() override;
    void OnLayerExit() override;

    bool IsTopView() const;
    void UpdateGuildRaidStatus();
    void ForceUpdateGuildRaidStatus();
    void StartGuildRaidBattle(GuildRaidChallengeCountConsumeType consumeType);
    void ReturnToTop();
    /// Under the error's box, when the box closes.
    void RequestNowOrOnResume();
    void Setup();
    void SetupBoss(GuildRaidDisplayMode displayMode);
    void SetupByDisplayMode(GuildRaidDisplayMode displayMode);
    void OnStartAnimation(GuildRaidDisplayMode displayMode);
    void SetupGroupTrack(std::string_view name);
    void PlayTimeline(std::string_view track, SeType se, std::function<void()> onStopped);
    void PlayBossAnimation();
    void StopBossAnimation();
    void SetObjectsActive(const std::vector<Handle<EngineObject>>& objects, bool isActive);

    Handle<GuildRaidTop> guildRaidTop;
    Handle<GuildRaidBattle> guildRaidBattle;
    std::vector<Handle<GuildRaidPartyThumbnail>> partyThumbnails;
    Handle<TimelineDirector> playableDirector;
    // The order matters: the first entry serves a tag that has no entry of its own.
    std::vector<GuildRaidResourceInfo> resourceInfo;
    // Shown in Top and hidden in Start; a forced update hides this group and the battle's together
    // until Top is entered again.
    std::vector<Handle<EngineObject>> displayTopObjects;
    std::vector<Handle<EngineObject>> displayBattleObjects;
    FIELDS(guildRaidTop, guildRaidBattle, partyThumbnails, playableDirector, resourceInfo, displayTopObjects,
           displayBattleObjects)

    Ref<GuildRaidStatusResponse> responseStatus;
    // Set just before Start is entered; Start and Battle both read it.
    Ref<GuildRaidBattleResponse> responseResult;
    // Seconds until a resume asks for the status again. It is -1 before the first answer, which
    // neither the countdown nor the test for 0 acts on.
    int64_t requestIntervalSeconds = -1;
    // Makes the next resume ask for a new status whatever the countdown says.
    bool forceUpdate = false;
    /// The top's question was answered yes, and the top goes on from there.
    bool isTopGoingOn = false;
    // Held from the sending of a status request to its answer or its giving up, so that two never
    // run at once.
    bool isRequesting = false;
    // Set as the replay is set up, and cleared at the end of the next Top, which uses it to choose
    // the way back in.
    bool isBattlePlayed = false;
    // True until the first Top that does not follow a battle has started its reward effect.
    bool isFirst = true;
    // With currentTagId, the pair that the stage was last built for; SetupBoss compares against
    // both.
    int currentAvatarId = 0;
    int currentTagId = 0;
    // The fog of the loaded stage, kept because a pause turns the live setting off.
    bool hasFogSetting = false;
    Subscription timelineStopped;
    RoutineHandle rewardEffect;
};

void TownGuildRaidLayer::InitializeOnce()
{
    MessageBroker& town = TownBroker::CurrentOrGlobal();
    town.Receive<GuildRaidBattleStartMessage>().Subscribe(
        this, [this](const GuildRaidBattleStartMessage& message) { StartGuildRaidBattle(message.ConsumeType); });
    town.Receive<GuildRaidStatusResumeUpdateMessage>().Subscribe(this, [this] { ForceUpdateGuildRaidStatus(); });
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // The back key does nothing while the layer is hidden or a battle is starting;
        // CancelStartingBattle in the paths of a failed request makes it work again.
        if (!IsActiveInHierarchy() || guildRaidTop->IsStartingBattle())
            return;
        PlaySe(GlobalMenuConstants::HomeButtonSeType);
        PopView();
    });
    guildRaidTop->Initialize();
    guildRaidTop->OnGoingOn().Subscribe(this, [this] { isTopGoingOn = true; });
    UpdateGuildRaidStatus();
}

void TownGuildRaidLayer::OnLayerAppearOnce()
{
    // The countdown only marks the status as due and sends nothing itself. With an interval of 30
    // it reaches 0 after 30 ticks and rests there until a resume sees it.
    Streams::Interval(1, TimeMode::Real).Subscribe(this, [this](int64_t) {
        if (responseStatus && requestIntervalSeconds > 0)
            --requestIntervalSeconds;
    });
}

// False as soon as a dialog or another screen lies above this one, and also when there is no view
// at all.
bool TownGuildRaidLayer::IsTopView() const
{
    const Ref<View> top = Director().TopView();
    return top && top->Name() == ViewNames::TownGuildRaid;
}

// Returns silently while a request is running or another view is on top. A caller whose request
// must not be lost therefore leaves forceUpdate set for the next resume.
void TownGuildRaidLayer::UpdateGuildRaidStatus()
{
    if (isRequesting || !IsTopView())
        return;
    isRequesting = true;
    Broker::Publish(GuildRaidChangeCameraMessage(GuildRaidDisplayMode::Top));
    QueueRequest(GuildRaidStatusRequest{}, this, [this](const Ref<GuildRaidStatusResponse>& response) {
        responseStatus = response;
        requestIntervalSeconds = response->request_interval_seconds;
        // Fills the party's thumbnails, which the display mode below does not do for Top.
        Setup();
        SetupByDisplayMode(GuildRaidDisplayMode::Top);
        // Released last: an update asked for while the screen is being filled still finds the
        // request running and returns.
        isRequesting = false;
    })->OnGivenUp(this, [this] {
        // Without this the screen would ask no more. After a battle it shows the last status rather than nothing,
        // and asks again when it next resumes.
        isRequesting = false;
        forceUpdate = true;
        if (responseStatus)
            SetupByDisplayMode(GuildRaidDisplayMode::Top);
        else
            guildRaidTop->CancelStartingBattle();
    });
}

// Sends nothing: it hides both groups and marks the status as stale. The request follows at the
// next resume, or at once when ReturnToTop is the caller.
void TownGuildRaidLayer::ForceUpdateGuildRaidStatus()
{
    SetObjectsActive(displayBattleObjects, false);
    SetObjectsActive(displayTopObjects, false);
    forceUpdate = true;
}

void TownGuildRaidLayer::OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/)
{
    // Taken and cleared before any return, so that an old yes cannot silence a later resume.
    const bool isGoingOn = std::exchange(isTopGoingOn, false);
    if (!responseStatus)
        return;
    // Comes before the return below because the pause has stopped the motion and the fog in either
    // case.
    PlayBossAnimation();
    if (isGoingOn)
        return;
    // Measured on the server's clock, so a round that ended while another screen was open is
    // noticed here even if the countdown still has time left.
    const bool isRoundOver = ServerDateTime::Now() > ServerDateOrDefault(responseStatus->info->battle_finished_at);
    if (requestIntervalSeconds == 0 || isRoundOver || forceUpdate) {
        forceUpdate = false;
        return UpdateGuildRaidStatus();
    }
    // The status still holds, but the team is read anew, so a party changed in the screen above
    // shows without a request.
    Setup();
    SetupBoss(GuildRaidDisplayMode::Top);
    guildRaidTop->UpdateTop();
}

// Gives each unit of the front team a thumbnail and hides the rest: with five thumbnails and a
// team of three, the last two are hidden. The schedule row is chosen by schedule and round and
// shared by the whole party, while the correction is looked up for each unit.
void TownGuildRaidLayer::Setup()
{
    const std::vector<Ref<TeamUnit>> team = GuildRaidFrontTeam();
    const int correctionScheduleId = responseStatus->schedule->damage_correction_schedule_id;
    const auto corrections = Table<GuildRaidDamageCorrectionSettingData>().Where(
        [correctionScheduleId](const auto& row) { return row.DamageCorrectionScheduleId == correctionScheduleId; });
    const int scheduleId = responseStatus->schedule->schedule_id;
    const auto round = static_cast<GuildRaidRoundType>(responseStatus->info->round);
    const auto schedule = Table<GuildRaidDamageCorrectionScheduleData>().FirstWhere(
        [&](const auto& row) { return row.ScheduleId == scheduleId && row.Round == round; });
    for (size_t i = 0; i < partyThumbnails.size(); ++i) {
        const bool isShown = i < team.size();
        partyThumbnails[i]->SetActive(isShown);
        if (!isShown)
            continue;
        const TeamUnit& unit = *team[i];
        // Corrections are listed by character, so two avatars of one character get the same row.
        const int characterId = UnitAvatar::AvatarIdToCharacterId(unit.AvatarId());
        const auto correction =
            FirstOrDefault(corrections, [characterId](const auto& row) { return row->CharacterId == characterId; });
        // Either row may be missing and is then passed as null.
        partyThumbnails[i]->Setup(correction ? &*correction : nullptr, schedule ? &*schedule : nullptr, unit.AvatarId(),
                                  unit.GetUnitType(), characterId, unit.IsMainUnit());
    }
}

// Builds the stage for the boss of the current status, or keeps the one that stands when neither
// avatar nor tag has changed. The load runs on after this returns, and the camera is moved to the
// given mode only when it is done.
void TownGuildRaidLayer::SetupBoss(GuildRaidDisplayMode displayMode)
{
    const int bossId = responseStatus->boss->boss_id;
    const auto boss = Table<GuildRaidBossData>().FirstOrDefaultWithErrorLog(bossId);
    const auto round = static_cast<GuildRaidRoundType>(responseStatus->info->round);
    const auto tag = Table<GuildRaidBossTagSettingData>().FirstWhere(
        [&](const auto& row) { return row.GuildRaidBossId == bossId && row.Round == round; });
    // Without a row for the boss the stage stays as it is.
    if (!boss)
        return;
    const int tagId = tag ? tag->TagId : 0;
    // The tag counts as well as the avatar: the same boss under another tag may need another stage
    // setting. When both match there is no curtain and no load.
    if (boss->AvatarId == currentAvatarId && tagId == currentTagId) {
        if (const auto pool = ComponentLocator::GetOrNull<AvatarPool>())
            pool->ReregistrationAvatarsContext();
        return;
    }
    // Remembered before the load starts, so that a second call for the same boss during the load
    // does not begin another.
    currentAvatarId = boss->AvatarId;
    currentTagId = tagId;
    int costumeId = 0;
    int hairId = 0;
    // Sub units are searched first and main units only if that fails; an avatar in neither table
    // keeps costume and hair at 0.
    if (const auto sub = Table<SubUnitAvatarData>().FirstOrDefault(currentAvatarId)) {
        costumeId = sub->DefaultCostumeId;
        hairId = sub->DefaultHairId;
    } else if (const auto main = Table<MainUnitAvatarData>().FirstOrDefault(currentAvatarId)) {
        costumeId = main->DefaultCostumeId;
        hairId = main->DefaultHairId;
    }
    // The entry of the tag, or else the first: the screen's layout holds at least one.
    auto entry = std::find_if(resourceInfo.begin(), resourceInfo.end(),
                              [tagId](const GuildRaidResourceInfo& info) { return info.tagId == tagId; });
    if (entry == resourceInfo.end())
        entry = resourceInfo.begin();
    const std::string settingName = entry == resourceInfo.end() ? std::string() : entry->overrideSettingName;
    const MotionShowSceneCreateInfo recipe(currentAvatarId, costumeId, hairId, settingName,
                                           ResourcePaths::Get(PathType::GuildRaidBackgroundResourceName),
                                           ResourcePaths::Get(PathType::GuildRaidBackgroundAnimationName),
                                           ResourcePaths::Get(PathType::GuildRaidAvatarAnimationName), "");
    const auto motionShow = ComponentLocator::GetOrNull<MotionShowManager>();
    if (!motionShow)
        return;
    // Sent before the load, and answered by its counterpart in the routine below once the load is
    // over.
    Broker::Publish(CurtainMessage{true, true});
    motionShow->Create(recipe);
    // On the motion show's own host: the load finishes even when this screen has gone meanwhile.
    motionShow->StartRoutine(
        [](Handle<MotionShowManager> show, GuildRaidDisplayMode mode, Handle<TownGuildRaidLayer> self) -> Routine {
            // The handles come in as parameters, not captures: the lambda object is gone once the
            // routine is suspended, while parameters live in the routine's own frame. The wait
            // also ends when the motion show is gone, since otherwise the curtain would never be
            // lifted.
            co_await WaitUntil([show] { return !show || show->IsLoaded(); });
            Broker::Publish(CurtainMessage{false, true});
            Broker::Publish(GuildRaidChangeCameraMessage(mode));
            // The layer may have been destroyed during the load, so its handle is tested before
            // the fog is stored. Read any earlier, the fog would not yet be that of the loaded
            // stage.
            if (self)
                self->hasFogSetting = RenderSettings::CurrentFog().enabled;
        }(motionShow, displayMode, Handle<TownGuildRaidLayer>(this)));
}

// Top needs a stored status, Start and Battle a stored battle answer. Start moves on to Battle by
// itself when its flash stops, while the way back to Top leads through a status request.
void TownGuildRaidLayer::SetupByDisplayMode(GuildRaidDisplayMode displayMode)
{
    switch (displayMode) {
    case GuildRaidDisplayMode::Top:
        // Undoes what Start set: the rank-up notice is no longer held back and the global menu
        // returns.
        Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
        Broker::Publish(GlobalMenuActiveMessage{true});
        SetObjectsActive(displayBattleObjects, false);
        SetObjectsActive(displayTopObjects, true);
        SetupBoss(GuildRaidDisplayMode::Top);
        guildRaidTop->Setup(responseStatus, isBattlePlayed);
        OnStartAnimation(displayMode);
        // Cleared only here, because the panel's setup and the start animation above both still
        // read it.
        isBattlePlayed = false;
        return;
    case GuildRaidDisplayMode::Start:
        Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
        Broker::Publish(GuildRaidChangeCameraMessage(GuildRaidDisplayMode::Start));
        Broker::Publish(GlobalMenuActiveMessage{false});
        // The top panel is for the top alone: the replay's cut-ins take its place, with the party and the score
        // already under the challenge's flash.
        SetObjectsActive(displayTopObjects, false);
        SetObjectsActive(displayBattleObjects, true);
        guildRaidBattle->Fill(*responseResult, partyThumbnails);
        OnStartAnimation(displayMode);
        return;
    case GuildRaidDisplayMode::Battle: {
        // With no hit the replay ends without the score screen; the screen then goes back to its top by itself.
        const bool hasHits = !responseResult->damage_results.empty();
        // Whether there were hits is settled now and copied into the callback. With hits the
        // callback moves the camera and skips the timeline but does not go back to the top itself.
        guildRaidBattle->Setup(responseResult, partyThumbnails, [this, hasHits] {
            Broker::Publish(GuildRaidChangeCameraMessage(GuildRaidDisplayMode::Battle));
            Broker::Publish(SkipTimelineMessage{});
            if (!hasHits)
                ReturnToTop();
        });
        isBattlePlayed = true;
        return;
    }
    }
}

void TownGuildRaidLayer::ReturnToTop()
{
    // Must come first: it sets forceUpdate, and the call below then settles the flag for good. In
    // the reverse order the flag would stay set after a request was sent, and the next resume
    // would ask a second time.
    ForceUpdateGuildRaidStatus();
    RequestNowOrOnResume();
}

void TownGuildRaidLayer::RequestNowOrOnResume()
{
    // With this view on top the flag is cleared and the request goes out now. With a box above,
    // the flag is set, the call below returns at its own test, and the resume does the asking.
    forceUpdate = !IsTopView();
    UpdateGuildRaidStatus();
}

// Start plays its flash and then enters Battle. Top after a battle plays the way back before the
// rewards, and any other Top goes to the rewards at once. Battle has no animation here.
void TownGuildRaidLayer::OnStartAnimation(GuildRaidDisplayMode displayMode)
{
    if (displayMode == GuildRaidDisplayMode::Start)
        return PlayTimeline("Front", SeType::StartFlashGuildRaid,
                            [this] { SetupByDisplayMode(GuildRaidDisplayMode::Battle); });
    if (displayMode != GuildRaidDisplayMode::Top)
        return;
    if (isBattlePlayed)
        return PlayTimeline("BackToTop", SeType::EndFlashGuildRaid,
                            [this] { rewardEffect = StartRoutine(guildRaidTop->StartRewardEffect(false)); });
    // The finalised rankings belong to the first such entry alone; a Top after a battle passes
    // false.
    rewardEffect = StartRoutine(guildRaidTop->StartRewardEffect(isFirst));
    isFirst = false;
}

// Plays one group of the shared timeline and runs the given step once when it stops.
void TownGuildRaidLayer::PlayTimeline(std::string_view track, SeType se, std::function<void()> onStopped)
{
    SetupGroupTrack(track);
    // A wait left over from an earlier timeline is dropped, or its step would run as well when
    // this one stops.
    timelineStopped.Dispose();
    timelineStopped = playableDirector->OnStopped().Subscribe(this, [this, onStopped = std::move(onStopped)] {
        timelineStopped.Dispose();
        onStopped();
    });
    // Started only after the subscription, so that even an immediate stop reaches the step.
    playableDirector->Play();
    PlaySe(se);
}

// Unmutes the named group and mutes the other groups at the root: "Front" silences "BackToTop" and
// the reverse. Tracks outside a group are left alone, and a name that matches nothing mutes every
// group. The flags stay on the asset, so each call sets them all anew.
void TownGuildRaidLayer::SetupGroupTrack(std::string_view name)
{
    for (const Ref<Track>& track : playableDirector->Asset()->rootTracks)
        if (track->IsGroup())
            track->muted = track->name != name;
    // Comes after the loop so that the graph is built with the new flags.
    playableDirector->RebuildGraph();
}

void TownGuildRaidLayer::StartGuildRaidBattle(GuildRaidChallengeCountConsumeType consumeType)
{
    GuildRaidBattleRequest request;
    request.consume_type = ToInt(consumeType);
    // The round as the last status gave it, or 0 when there is none yet.
    request.round = responseStatus ? responseStatus->info->round : 0;
    // The party's pictures are on the device: they load while the answer is on its way.
    guildRaidBattle->ShowParty(partyThumbnails);
    QueueRequest(request, this, [this](const Ref<GuildRaidBattleResponse>& response) {
        // Stored first, because Start fills the battle's view from it.
        responseResult = response;
        SetupByDisplayMode(GuildRaidDisplayMode::Start);
        if (const auto badges = ComponentLocator::GetOrNull<LiveBadgeManager>())
            badges->UpdateGlobalMenuBadge();
        PlayBossAnimation();
    })->OnGivenUp(this, [this] {
        // The challenge never started: the buttons and the back key work again, over a fresh status.
        guildRaidTop->CancelStartingBattle();
        RequestNowOrOnResume();
    });
}

// The counterpart of OnLayerPause: the motion runs again and the fog returns to what the stage
// had. Until a first load has finished, hasFogSetting is false and the fog stays off.
void TownGuildRaidLayer::PlayBossAnimation()
{
    if (const auto motionShow = ComponentLocator::GetOrNull<MotionShowManager>())
        motionShow->PlayAvatarMotion();
    RenderSettings::CurrentFog().enabled = hasFogSetting;
}

void TownGuildRaidLayer::StopBossAnimation()
{
    if (const auto motionShow = ComponentLocator::GetOrNull<MotionShowManager>())
        motionShow->StopAvatarMotion();
}

void TownGuildRaidLayer::OnLayerPause()
{
    StopBossAnimation();
    // The fog is a render setting shared with whatever is drawn next, so it is switched off for
    // the screen above; hasFogSetting keeps the stage's own value.
    RenderSettings::CurrentFog().enabled = false;
}

// Also called from OnDestroy, so it may run twice and must bear it. It releases the curtain too,
// since a load begun by SetupBoss may still be holding it.
void TownGuildRaidLayer::OnLayerExit()
{
    Broker::Publish(CurtainMessage{false, false});
    if (const auto motionShow = ComponentLocator::GetOrNull<MotionShowManager>())
        motionShow->Clear();
}

void TownGuildRaidLayer::OnDestroy()
{
    ViewLayer::OnDestroy();
    // Clears the stage even when the layer is destroyed without a regular exit.
    OnLayerExit();
}

void TownGuildRaidLayer::SetObjectsActive(const std::vector<Handle<EngineObject>>& objects, bool isActive)
{
    for (const auto& object : objects)
        if (object)
            object->SetActive(isActive);
}

REGISTER_COMPONENT(TownGuildRaidLayer);

} // namespace Orvel::Guild

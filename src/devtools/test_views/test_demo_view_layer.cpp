/*
 * Runs a developer screen that builds a dance, lets its music, stage, avatars and costume be
 * changed, and swaps dancers while it is loaded. The dropdown handlers store a choice or act on it
 * at once, and ReCreateDanceScene gathers the stored choices into one request to
 * DanceSceneManager. The swap buttons set avatarIds, recorded at that build, against the dance's
 * present recipe before asking for a change. The timeline is driven by messages: it has to be
 * stopped before each replay, and a watcher brings the controls back when it returns to its start.
 * OnLayerExit restores the frame rate, graphics and menu.
 */
#include "devtools/test_views/test_demo_view_layer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/app_global_settings.h"
#include "core/tasks/coroutine_runner.h"
#include "devtools/test_views/back_key.h"
#include "devtools/test_views/fake_models.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/style.h"
#include "media/offscreen/offscreen_view_layer.h"
#include "messages/global_menu_messages.h"
#include "messages/produce_messages.h"
#include "messages/suppress_messages.h"
#include "messages/timeline_messages.h"
#include "network/entities/player/player_standing.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team.h"
#include "network/models/deck/team_unit.h"
#include "sound/sound_manager.h"
#include "sound/sound_messages.h"
#include "stage/camera/manual_switch_camera_changer.h"
#include "stage/dance/dance_scene_manager.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/stages/stage_animation_loader.h"
#include "stage/stages/stage_messages.h"
#include "stage/stages/stage_scene_loader.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_pool.h"
#include "ui/touch/touch_animation.h"

#include <algorithm>

namespace Orvel::Test {
namespace {

constexpr float BgmFadeSeconds = 0.5f;

/// What the camera label says of each state.
std::string_view CameraLabel(TestDemoViewLayer::CameraState state)
{
    switch (state) {
    case TestDemoViewLayer::CameraState::DefaultCenterPositionVirtualCamera: return "0番カメラA";
    case TestDemoViewLayer::CameraState::NearCenterPositionVirtualCamera: return "0番カメラB";
    default: return "通常";
    }
}

// Uses nothing of the layer, so it can run on CoroutineRunner. The offscreen layer is looked up
// again after the wait because it may have gone or been replaced in the meantime.
Routine CoverAndUncover(float seconds)
{
    if (const auto offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>())
        offscreen->FadeOut(true);
    co_await WaitSeconds(seconds);
    if (const auto offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>())
        offscreen->FadeIn(true);
}

/// Whether the leaving dancer of the swap stands at its position now. Giving back one who is not out, or swapping out
/// one already gone, would load a second dancer for a place that has one, and the pool runs out.
bool LeavesFromItsPlace(const DanceChangeInfo& swap)
{
    // Without a recipe there is no dance to swap in, and the answer is false. Both position and
    // avatar must match: a dancer who stands at another position does not count.
    const auto& recipe = ComponentLocator::Get<DanceSceneManager>()->CreateInfo();
    return recipe && std::ranges::any_of(recipe->AvatarCostumeInfoList, [&](const auto& dancer) {
               return dancer.Index == swap.Index && dancer.AvatarId == swap.DeadAvatarId;
           });
}

/// Selects the first option that contains the text, or the first of all.
void SelectContaining(Dropdown& dropdown, std::string_view text)
{
    // An empty text would be found in every string, so it is ruled out and falls through to option
    // 0, as does a text that no option contains. With the options "A1" and "B2", the text "B"
    // selects 1.
    const auto& options = dropdown.Options();
    const auto found = std::ranges::find_if(
        options, [&](const std::string& option) { return !text.empty() && option.find(text) != std::string::npos; });
    dropdown.SetValue(found == options.end() ? 0 : static_cast<int>(found - options.begin()));
}

} // namespace

void TestDemoViewLayer::OnLayerAppearOnce()
{
    // The pool has to hold its avatars before the first dance is requested further down.
    if (const auto pool = ComponentLocator::GetOrNull<AvatarPool>())
        pool->CreateAvatars(MaxDanceAvatarNum);
    AppGlobalSettings::ApplyInGameFps();
    if (const auto offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>())
        offscreen->FadeOut(false);

    currentBattleMusic = Table<BattleMusicData>().FirstOrDefault(DefaultBattleMusicId);
    if (!currentBattleMusic) {
        // The content may lack the usual song: the dance goes on with the first.
        LogWarning("BattleMusic {} is missing; the first music dances instead", DefaultBattleMusicId);
        // Stays null when the table is empty. ReCreateDanceScene and both kinds of swap check for
        // that and do nothing.
        currentBattleMusic = Table<BattleMusicData>().empty() ? nullptr : RefTo(Table<BattleMusicData>().begin());
    }
    // The first dance comes from the deck, in keeping with isFixedMode starting as false, and uses
    // the initial currentStageId since the stage list is not filled yet.
    ReCreateDanceScene(false);

    std::vector<std::string> musics;
    // One option for each row, in table order and without filtering: the handler takes the chosen
    // option's number as the row's offset. The stage, avatar and costume lists below depend on the
    // same match.
    for (const BattleMusicData& music : Table<BattleMusicData>())
        musics.push_back(music.AnimationId);
    selectBgmWithAnimation->SetOptions(std::move(musics));
    selectBgmWithAnimation->OnValueChanged().Subscribe(this, [this](int value) { OnChangeBgmWithAnimation(value); });
    SelectContaining(*selectBgmWithAnimation, currentBattleMusic ? currentBattleMusic->AnimationId : "");

    std::vector<std::string> stages;
    for (const StageResourceData& stage : Table<StageResourceData>())
        stages.push_back(std::to_string(stage.Id));
    selectStageDropDown->SetOptions(std::move(stages));
    selectStageDropDown->OnValueChanged().Subscribe(this, [this](int value) { OnChangeStageDropdown(value); });
    // Called directly so that the stage shown in the list is loaded without waiting for a change
    // of the dropdown.
    OnChangeStageDropdown(selectStageDropDown->Value());

    std::vector<std::string> avatars;
    for (const SubUnitAvatarData& avatar : Table<SubUnitAvatarData>())
        avatars.push_back(avatar.Title + avatar.Name);
    selectSubUnitAvatar->SetOptions(std::move(avatars));
    selectSubUnitAvatar->OnValueChanged().Subscribe(this, [this](int value) { OnChangeSubUnitAvatar(value); });
    // The handler call after the selection stores the id even if setting the value raises no
    // change. The costume list does the same.
    SelectContaining(*selectSubUnitAvatar, defaultFixedSubUnitAvatarName);
    OnChangeSubUnitAvatar(selectSubUnitAvatar->Value());

    std::vector<std::string> costumes;
    for (const CostumeData& costume : Table<CostumeData>()) {
        const auto theme = Table<CostumeThemeData>().FirstOrDefault(costume.ThemeId);
        // The theme's name is part of the label, so searching for a theme selects the first
        // costume of that theme. A costume whose theme is not found gets empty brackets.
        costumes.push_back("【" + (theme ? theme->Name : std::string()) + "】" + costume.Name);
    }
    selectCostume->SetOptions(std::move(costumes));
    selectCostume->OnValueChanged().Subscribe(this, [this](int value) { OnChangeCostume(value); });
    SelectContaining(*selectCostume, defaultFixedCostumeThemeName);
    OnChangeCostume(selectCostume->Value());

    uiSwitchButton->OnClickUp().Subscribe(this, [] { Broker::Publish(ShowResidentProduceView{false}); });
    showTimeFrameButton->OnClickUp().Subscribe(this,
                                               [this] { timeFramePanel->SetActive(!timeFramePanel->IsActiveSelf()); });
    setDeckAvatarButton->OnClickUp().Subscribe(this, [this] {
        // The mode is remembered as well as passed on, because a later change of music rebuilds
        // the dance from isFixedMode.
        isFixedMode = false;
        ReCreateDanceScene(false);
    });
    setFixedAvatarButton->OnClickUp().Subscribe(this, [this] {
        isFixedMode = true;
        ReCreateDanceScene(true);
    });
    stopTimelineButton->OnClickUp().Subscribe(this, [this] { StopTimeline(); });
    playTimelineButton->OnClickUp().Subscribe(this, [this] { PlayTimeline(); });
    activeGlobalMenuButton->OnClickUp().Subscribe(this, [this] {
        isGlobalMenuShown = !isGlobalMenuShown;
        Broker::Publish(GlobalMenuActiveMessage{isGlobalMenuShown});
    });
    togglePanelButton->OnClickUp().Subscribe(this, [this] { panel->SetActive(!panel->IsActiveInHierarchy()); });
    manualSwitchCameraButton->OnClickUp().Subscribe(this, [this] { OnManualSwitchCameraButton(); });
    cameraSwitchButtonText->SetText(CameraLabel(currentCameraState));

    for (size_t index = 0; index < commonButtons.size(); ++index) {
        const Handle<CommonPushButton> button = commonButtons[index];
        button->SetStateOn(true, true);
        // The place in the list decides what the button does in CommonButtonEvent, so reordering
        // commonButtons changes their actions.
        button->Index = static_cast<int>(index);
        button->OnClickUp().Subscribe(this, [this, button] {
            if (button->IsNotifyChanged)
                CommonButtonEvent(button);
        });
    }

    Broker::Receive<UITimelineMessage>().Subscribe(this, [this](const UITimelineMessage& message) {
        if (message.MessageType == PublishMessageType::UIFade)
            CoroutineRunner::Run(CoverAndUncover(fadeSeconds));
    });

    // Both suppressions are registered under this layer and must be lifted with the same key,
    // which OnLayerExit does.
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    Broker::Publish(ResumeResultSuppressMessage{{this, true}});
    SetActiveGameUI(false);
    PopOnBackKey(*this);
    // Kept so that OnLayerExit can put the switch back, whatever was done to it while the screen
    // was open.
    isEnabledDepthOfField = GraphicsSettings::Switches().IsEnabledDepthOfField;
}

void TestDemoViewLayer::OnUpdate()
{
    const auto stage = ComponentLocator::GetOrNull<PlayStageTimeline>();
    if (!stage || !stage->TimelineDirector() || !timeFramePanel->IsActiveInHierarchy())
        return;
    // The time is in seconds and frames are counted at 60 a second: 75.5 shows as 4530f and as
    // 1分15秒.
    const double time = stage->TimelineDirector()->Time();
    frameText->SetText(fmt::format("{}f", static_cast<int64_t>(std::floor(time * 60))));
    timeText->SetText(fmt::format("{0}分{1}秒", static_cast<int64_t>(std::floor(time / 60)),
                                  static_cast<int64_t>(std::floor(std::fmod(time, 60.0)))));
}

// Lists the dancers for a dance. The order matters beyond the build, since ReCreateDanceScene
// takes avatarIds from it and the swaps read that list by position.
std::vector<DanceSceneCreateInfo::AvatarCostumeInfo> TestDemoViewLayer::CreateAvatarCostumeInfo(bool isFixed) const
{
    std::vector<DanceSceneCreateInfo::AvatarCostumeInfo> list;
    if (isFixed) {
        // The same avatar, costume and hair at each position; the length 6 fills the positions 0
        // to 5.
        for (int position = 0; position < fixedSubUnitAvatarLength; ++position)
            list.push_back(
                {fixedSubUnitAvatarId, fixedCostumeId, FakeModels::DefaultHairId(fixedSubUnitAvatarId), position});
        return list;
    }
    const Ref<Deck> deck = PlayerDeck(GameMode::stage);
    // A missing deck or team yields an empty list, so the loops below need no checks of their own.
    const auto teamUnits = [&](TeamType type) {
        const Ref<Team> team = deck ? deck->GetTeam(type) : nullptr;
        return team ? OrderBy(Where(team->TeamUnits(), [](const auto& unit) { return !unit->IsEmpty(); }),
                              &TeamUnit::TeamPosition)
                    : std::vector<Ref<TeamUnit>>{};
    };
    // Front dancers are numbered without gaps in the order of their team positions. Units at 1, 3
    // and 4 become 0, 1 and 2, so that avatarIds[i] is the front dancer at position i.
    int order = 0;
    for (const Ref<TeamUnit>& unit : teamUnits(TeamType::Front)) {
        if (const auto player = unit->PlayerUnit())
            list.push_back({unit->AvatarId(), player->Character()->costume_id, player->Character()->hair_id, order++});
    }
    // The toggle is read while the list is built, so switching it shows with the next dance built
    // from the deck.
    if (addSupportMembersButton->IsOn()) {
        for (const Ref<TeamUnit>& unit : teamUnits(TeamType::Support)) {
            if (const auto player = unit->PlayerUnit())
                list.push_back({unit->AvatarId(), player->Character()->costume_id, player->Character()->hair_id, 0});
        }
    }
    return list;
}

// The single way in which this screen starts a dance. The swap counter goes back to 0 because the
// new dance has its own dancers in place again, whatever swaps were made before.
void TestDemoViewLayer::ReCreateDanceScene(bool isFixed)
{
    changeOrderCount = 0;
    const auto list = CreateAvatarCostumeInfo(isFixed);
    avatarIds = Select(list, [](const auto& avatar) { return avatar.AvatarId; });
    if (!currentBattleMusic)
        return;
    ComponentLocator::Get<DanceSceneManager>()->CreateDanceScene(New<DanceSceneCreateInfo>(
        list, currentStageId, currentBattleMusic->Id, DanceSceneCreateInfo::NoBgmChannel, true));
    // Runs after each build because the level can be read only once the dance has loaded, which
    // happens later than this call.
    StartRoutine(RememberGraphicsLevel());
}

Routine TestDemoViewLayer::RememberGraphicsLevel()
{
    // Until this wait ends, graphicsSettings and defaultGraphicsLevel keep their earlier values.
    // On the first dance they are still unset, and OnLayerExit then has no level to restore.
    co_await WaitUntil([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); });
    graphicsSettings = ComponentLocator::GetOrNull<GraphicsSettings>();
    if (graphicsSettings)
        defaultGraphicsLevel = graphicsSettings->ActiveProfile()->level;
}

void TestDemoViewLayer::OnChangeBgmWithAnimation(int value)
{
    // A choice made while a dance is still loading is dropped rather than queued.
    if (!ComponentLocator::Get<DanceSceneManager>()->IsLoaded())
        return;
    // The running timeline is stopped and the rented avatars are cleared before the new dance is
    // requested, so that the old one does not go on beside it. A value outside the table keeps the
    // current music but still rebuilds.
    Broker::Publish(StopTimelineMessage{});
    DisableAvatars();
    if (value >= 0 && value < static_cast<int>(Table<BattleMusicData>().size()))
        currentBattleMusic = RefTo(Table<BattleMusicData>().begin() + value);
    ReCreateDanceScene(isFixedMode);
}

void TestDemoViewLayer::OnChangeStageDropdown(int value)
{
    if (value < 0 || value >= static_cast<int>(Table<StageResourceData>().size()))
        return;
    const StageResourceData& stage = Table<StageResourceData>().begin()[value];
    // Compared by scene name, so choosing the stage that is already loaded causes neither a fade
    // nor a second load.
    if (stage.MainSceneName == StageSceneLoader::CurrentStage())
        return;
    // Also kept for the next ReCreateDanceScene, which passes it on with the music.
    currentStageId = stage.Id;
    if (const auto offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>())
        offscreen->FadeOut(true);
    const auto loader = ComponentLocator::GetOrNull<StageSceneLoader>();
    if (!loader)
        return;
    // The screen was covered above and is uncovered in this callback, once the stage is there. The
    // background movie is announced at that point too, when the new stage can receive it. The
    // callback captures nothing, so it does not depend on this layer still being open.
    loader->LoadStage(stage.MainSceneName, false, [] {
        if (const auto offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>())
            offscreen->FadeIn(true);
        Broker::Publish(StageScreenMovieMessage{ResourcePaths::Get(PathType::StageBackgroundScreenMovie)});
    });
}

void TestDemoViewLayer::OnChangeSubUnitAvatar(int value)
{
    // Stores the id without touching the running dance; it takes effect with the next build in
    // fixed mode. A value outside the table keeps the earlier id, and OnChangeCostume works the
    // same way.
    if (value >= 0 && value < static_cast<int>(Table<SubUnitAvatarData>().size()))
        fixedSubUnitAvatarId = Table<SubUnitAvatarData>().begin()[value].Id;
}

void TestDemoViewLayer::OnChangeCostume(int value)
{
    if (value >= 0 && value < static_cast<int>(Table<CostumeData>().size()))
        fixedCostumeId = Table<CostumeData>().begin()[value].Id;
}

void TestDemoViewLayer::CommonButtonEvent(const Handle<CommonPushButton>& button)
{
    // Buttons from 2 on differ in how many positions they swap, which ChangeInAlternately works
    // out from the same Index.
    switch (button->Index) {
    case 0: ReCreateDanceScene(false); break;
    case 1: ChangeInOrder(); break;
    default: ChangeInAlternately(button); break;
    }
}

// Makes one swap for each press: six presses replace the dancers at the positions 0 to 5 one by
// one, and the next six bring the dance's own avatars back in the same order.
void TestDemoViewLayer::ChangeInOrder()
{
    constexpr int Steps = 12;
    constexpr int Positions = Steps / 2;
    // Each position needs an avatar of its own to return to, so a dance with fewer than six is
    // left alone.
    if (avatarIds.size() < static_cast<size_t>(Positions) || !currentBattleMusic)
        return;
    if (changeOrderCount >= Steps)
        changeOrderCount = 0;
    const int step = changeOrderCount;
    // Step 2 sends the own avatar of position 2 out for the test avatar. Step 8 is position 2
    // again, 8 % 6, and since 8 is not below 6 the test avatar leaves and the own one returns.
    const int position = step % Positions;
    const int own = avatarIds[static_cast<size_t>(position)];
    const int other = CheckTargetAvatarIds[static_cast<size_t>(position)];
    const bool isOut = step < Positions;
    const int moving = isOut ? other : own;
    const DanceChangeInfo swap{
        isOut ? own : other, moving, FakeModels::TestCostumeId, FakeModels::DefaultHairId(moving), position, true};
    if (LeavesFromItsPlace(swap))
        ComponentLocator::Get<DanceSceneManager>()->ChangeAvatars({swap}, currentBattleMusic->Id);
    // Counts a skipped swap too, so one position that cannot change does not hold up those after
    // it.
    ++changeOrderCount;
}

// Swaps several positions in one request. The button's on state gives the direction: on brings the
// test avatars in, off brings the dance's own back.
void TestDemoViewLayer::ChangeInAlternately(const Handle<CommonPushButton>& button)
{
    if (!currentBattleMusic)
        return;
    // Each position's own avatar is the one at that place of the dance, as the in-order swap takes it.
    std::vector<DanceChangeInfo> swaps;
    for (size_t position = 0; position < CheckTargetAvatarIds.size(); ++position) {
        // Unlike the in-order swap this accepts a short dance: a position beyond avatarIds gets a
        // default id, and the check on leaving dancers below sorts out what does not fit.
        const int own = AtOrDefault(avatarIds, static_cast<int>(position));
        const int other = CheckTargetAvatarIds[position];
        const bool isOut = button->IsOn();
        const int moving = isOut ? other : own;
        swaps.push_back({isOut ? own : other, moving, FakeModels::TestCostumeId, FakeModels::DefaultHairId(moving),
                         static_cast<int>(position), true});
    }
    // More buttons than positions ask for swaps that are not there: those are empty.
    swaps.resize(static_cast<size_t>(button->Index + 1));
    // Must come after the resize, so that the added empty entries are checked as well and the
    // count still refers to positions.
    std::erase_if(swaps, [](const DanceChangeInfo& swap) { return !LeavesFromItsPlace(swap); });
    if (!swaps.empty())
        ComponentLocator::Get<DanceSceneManager>()->ChangeAvatars(std::move(swaps), currentBattleMusic->Id);
}

void TestDemoViewLayer::StopTimeline()
{
    // Arms PlayTimeline, which refuses to run until a stop has sent the timeline back to 0.
    isPlayableTimeline = true;
    Broker::Publish(SeekTimelineMessage{0});
    // The pause waits a frame so that the seek can be handled while the timeline is still running.
    StartRoutine(PauseNextFrame());
}

Routine TestDemoViewLayer::PauseNextFrame()
{
    co_await NextFrame();
    ComponentLocator::Get<SoundManager>()->PauseBGM(SoundManager::AllChannels);
    Broker::Publish(PauseTimelineMessage{});
}

void TestDemoViewLayer::PlayTimeline()
{
    if (!isPlayableTimeline) {
        LogInfo("Reset first");
        return;
    }
    // Spends the permission given by StopTimeline, so a second press without a new stop just logs
    // a message.
    isPlayableTimeline = false;
    SetDebugUIVisible(false);
    // Needed besides the line above, because hiding the debug controls leaves the timeline buttons
    // as they are.
    SetTimelineUIVisible(false);
    ComponentLocator::Get<SoundManager>()->ResumeBGM(SoundManager::AllChannels);
    Broker::Publish(PlayTimelineMessage{-1});
    // The previous watcher loops without end and has to be stopped, or each replay would add
    // another.
    visibleInLoop.Stop();
    visibleInLoop = StartRoutine(VisibleInLoop());
}

Routine TestDemoViewLayer::VisibleInLoop()
{
    // The replay itself starts near 0, so the watching begins a second later to keep that start
    // from passing for a return.
    co_await WaitSeconds(1);
    std::optional<double> last;
    while (true) {
        const auto stage = ComponentLocator::GetOrNull<PlayStageTimeline>();
        if (stage && stage->TimelineDirector()) {
            const double time = stage->TimelineDirector()->Time();
            // A return is a changed time that is now about 0: 95.2 followed by 0 shows the
            // controls. Staying at 0 does not count again, and the first sample has nothing to be
            // compared with.
            if (last && *last != time && Approximately(static_cast<float>(time), 0))
                SetDebugUIVisible(true);
            last = time;
        }
        co_await NextFrame();
    }
}

// The controls hidden during a replay. The timeline buttons are left out because
// SetTimelineUIVisible handles them, and the panel's own toggle is not among them either.
std::vector<Handle<EngineObject>> TestDemoViewLayer::DebugControls() const
{
    return {selectStageDropDown->GetObject(),    selectBgmWithAnimation->GetObject(),
            selectSubUnitAvatar->GetObject(),    selectCostume->GetObject(),
            uiSwitchButton->GetObject(),         setDeckAvatarButton->GetObject(),
            setFixedAvatarButton->GetObject(),   cameraSwitchButton->GetObject(),
            activeGlobalMenuButton->GetObject(), manualSwitchCameraButton->GetObject(),
            addSupportMembersButton->GetObject()};
}

void TestDemoViewLayer::SetDebugUIVisible(bool visible)
{
    for (const Handle<EngineObject>& control : DebugControls())
        control->SetActive(visible);
    // One-sided: showing brings the timeline buttons back too, while hiding leaves them to the
    // caller.
    if (visible)
        SetTimelineUIVisible(true);
}

void TestDemoViewLayer::SetTimelineUIVisible(bool visible)
{
    stopTimelineButton->SetActive(visible);
    playTimelineButton->SetActive(visible);
    showTimeFrameButton->SetActive(visible);
}

void TestDemoViewLayer::SetActiveGameUI(bool active)
{
    // Kept in step with the message, so that the menu button's next press flips the state really
    // shown.
    isGlobalMenuShown = active;
    Broker::Publish(GlobalMenuActiveMessage{active});
    if (const auto touch = ComponentLocator::GetOrNull<TouchAnimation>())
        touch->SetEnabled(active);
}

void TestDemoViewLayer::OnManualSwitchCameraButton()
{
    if (!manualSwitchCameraChanger)
        return;
    manualSwitchCameraChanger->SetNextSwitchCamera();
    // Read after the switch, so the label names the camera type now in use.
    manualSwitchCameraButtonText->SetText(ToString(manualSwitchCameraChanger->CurrentCameraType()));
}

// Goes beyond hiding: the timeline directors and accessories of each rented avatar are deleted, so
// EnableAvatars alone does not bring back what they had.
void TestDemoViewLayer::DisableAvatars()
{
    const auto pool = ComponentLocator::GetOrNull<AvatarPool>();
    if (!pool)
        return;
    for (const Handle<Avatar>& avatar : pool->RentAll()) {
        avatar->SetActive(false);
        avatar->DeleteTimelineDirectors();
        avatar->DeleteAccessories();
    }
}

void TestDemoViewLayer::EnableAvatars()
{
    if (const auto pool = ComponentLocator::GetOrNull<AvatarPool>())
        for (const Handle<Avatar>& avatar : pool->RentAll())
            avatar->SetActive(true);
}

void TestDemoViewLayer::OnLayerExit()
{
    GraphicsSettings::Switches().IsEnabledDepthOfField = isEnabledDepthOfField;
    AppGlobalSettings::ApplyDefaultFps();
    // Both are set together once a dance has loaded; leaving earlier means there is no level to go
    // back to.
    if (graphicsSettings && defaultGraphicsLevel)
        graphicsSettings->ChangeEffectLevel(*defaultGraphicsLevel);
    DisableAvatars();
    ComponentLocator::Get<SoundManager>()->StopBGM(SoundManager::AllChannels, BgmFadeSeconds);
    Broker::Publish(StopBgmMessage{});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    Broker::Publish(ResumeResultSuppressMessage{{this, false}});
    // Brings back the global menu and touch effects that were turned off on appearing.
    SetActiveGameUI(true);
}

REGISTER_COMPONENT(TestDemoViewLayer);

} // namespace Orvel::Test

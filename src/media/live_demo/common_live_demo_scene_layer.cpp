#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/effects/music_title_effect.h"
#include "core/objects/component_locator.h"
#include "core/system/app_global_settings.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/tables/media/music.h"
#include "media/information/live_demo_cast.h"
#include "media/live_demo/live_demo_line_up.h"
#include "media/live_demo/live_demo_model.h"
#include "media/live_demo/live_demo_scene_properties.h"
#include "media/offscreen/offscreen_view_layer.h"
#include "media/scenario/scenario_properties.h"
#include "media/widgets/auto_hiding_buttons.h"
#include "messages/back_button_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/home_broker_messages.h"
#include "messages/suppress_messages.h"
#include "messages/timeline_messages.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "sound/sound_messages.h"
#include "stage/dance/dance_scene_manager.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/stages/stage_animation_loader.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_messages.h"
#include "stage/units/avatar/avatar_pool.h"
#include "view/overlays/loading_screen.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

constexpr float BgmFadeSeconds = 0.5f;
constexpr float DynamicBoneResetSeconds = 0.5f;
/// How long the buttons wait for the loading mark to go, once the stage is up: longer than the last loads after the
/// stage and the mark's fade take.
constexpr double MarkWaitSeconds = 3;
constexpr std::string_view EffectSortingLayer = "FrontTop";

/// Covers the stage for a moment, so that a cut in its timeline does not show.
Routine FadeStage(float holdSeconds)
{
    const Handle<CommonOffscreenViewLayer> offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>();
    if (!offscreen)
        co_return;
    offscreen->FadeOut(true);
    co_await WaitSeconds(holdSeconds);
    if (offscreen)
        offscreen->FadeIn(true);
}

/// A song performed on a 3D stage by its line-up, behind the song's title: the opening of a home or area event's story,
/// with a skip button, or an event's live demo replayed from the archive, with a close button.
class CommonLiveDemoSceneLayer final : public ViewLayerOf<LiveDemoSceneProperties> {
public:
    void ShowButton();
    void UpdateButton(bool isClose, bool isSkip);
    void OnNextPush(bool isSkip);
    void OnClose();
    void DisableAvatars();
    void LoadEffects();
    void OnPlayEffect();
    void OnStopEffects();
    void OnSuppressDynamicbone();
    void SetUpModels();

private:
    void OnLayerAppearOnce() override;
    void OnLayerExit() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnUpdate() override;

    Routine Load();
    bool IsHomeAdv() const { return GetProperties()->IsHomeAdv(); }
    bool IsLoaded() const { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }
    bool IsCustomLoadMode() const { return lineUp && lineUp->IsEnabledCustomLoadMode(); }

    float fadeSeconds = 0.3f;
    Handle<Effects::MusicTitleEffect> musicTitleEffect;
    Handle<CommonPushButton> tapScreen;
    /// Brings the buttons in and fades them out. It knows whether they are shown.
    Handle<AutoHidingButtons> buttonFader;
    Handle<EngineObject> closeButtonRoot;
    Handle<EngineObject> skipButtonRoot;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> skipButton;
    std::vector<CustomMusicTitleInfo> customMusicTitleList;
    std::vector<CustomLoadAvatarInfo> customLoadAvatars;
    FIELDS(fadeSeconds, musicTitleEffect, tapScreen, buttonFader, closeButtonRoot, skipButtonRoot, closeButton,
           skipButton, customMusicTitleList, customLoadAvatars)

    bool isSkipNext = false;
    /// The story or the tips are on their way, or the demo is closing.
    bool isMovingOn = false;
    bool hasRepeated = false;
    /// The stage and its effects have loaded, and the loading mark that the title's loop held has gone.
    bool isStageUp = false;
    /// A tap came before the stage was up.
    bool isButtonAsked = false;
    LiveDemoModel model;
    std::optional<LiveDemoLineUp> lineUp;
    int loadEffectCount = 0;
    double prevPlayableTime = 0;
    Handle<PlayStageTimeline> stageTimeline;
    bool hasLookedForStage = false;
    Handle<GraphicsSettings> graphicsSettings;
    GraphicsLevel defaultGraphicsLevel{};
};

void CommonLiveDemoSceneLayer::OnLayerAppearOnce()
{
    AppGlobalSettings::ApplyInGameFps();
    if (const auto offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>())
        offscreen->FadeOut(false);
    Broker::Publish(GlobalMenuActiveMessage{false});

    const auto sound = ComponentLocator::Get<SoundManager>();
    sound->StopBGM(SoundManager::AllChannels, BgmFadeSeconds);
    SetRepeatedBgmMessage(sound);

    // The buttons do nothing until the stage is up, and the loading mark stands where they come meanwhile: a tap before
    // then brings them as it comes.
    tapScreen->OnClickUp().Subscribe(this, [this] {
        if (!isStageUp)
            isButtonAsked = true;
        else if (!buttonFader->IsShown())
            ShowButton();
    });
    skipButton->OnClickUp().Subscribe(this, [this] {
        if (IsLoaded())
            OnNextPush(true);
    });
    closeButton->OnClickUp().Subscribe(this, [this] {
        if (IsLoaded())
            OnClose();
    });
    // The back key does what the button that a tap would show does: the story's skip, or the archive's close.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!IsActiveInHierarchy() || !GetView()->IsTopView() || !IsLoaded())
            return;
        if (IsHomeAdv())
            OnNextPush(true);
        else
            OnClose();
    });
    UpdateButton(false, false);

    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    Broker::Publish(ResumeResultSuppressMessage{{this, true}});

    Broker::Receive<UITimelineMessage>().Subscribe(this, [this](const UITimelineMessage& message) {
        if (message.MessageType == PublishMessageType::UIFade)
            CoroutineRunner::Run(FadeStage(fadeSeconds));
        else if (IsActiveInHierarchy() && message.MessageType == PublishMessageType::UIEvent &&
                 model.IsNextEffect(message.MessageId))
            OnPlayEffect();
    });
    Broker::Receive<RepeatedBgmMessage>().Subscribe(this, [this] {
        if (!isSkipNext && IsHomeAdv() && !std::exchange(hasRepeated, true))
            OnNextPush(false);
        OnSuppressDynamicbone();
    });

    SetUpModels();
    StartRoutine(Load());
}

void CommonLiveDemoSceneLayer::SetUpModels()
{
    model.SetUp(*GetProperties());
    lineUp.emplace(model.CurrentEventLiveDemo(), model.CurrentBattleMusic(), customLoadAvatars,
                   GetProperties()->IsUseEventDeck());

    const int musicId = model.BattleMusicId();
    const auto custom = std::ranges::find(customMusicTitleList, musicId, &CustomMusicTitleInfo::battleMusicId);
    if (custom != customMusicTitleList.end())
        musicTitleEffect->PlayWithSelectTrackName(musicId, {custom->trackName});
    else
        musicTitleEffect->PlayWithSelectTrackName(musicId, {});
}

Routine CommonLiveDemoSceneLayer::Load()
{
    const Row<BattleMusicData>& music = model.CurrentBattleMusic();
    if (!music) {
        // With no song there is nothing to perform, and its buttons would wait for a stage that never comes.
        LogError("There is no song {} for the live demo", model.BattleMusicId());
        co_return Director().Pop();
    }
    co_await WaitUntil([this] { return musicTitleEffect->IsLooping(); });
    const auto dancers = lineUp->CreateAvatarCostumeInfo();
    const auto manager = ComponentLocator::Get<DanceSceneManager>();
    manager->CreateDanceScene(New<DanceSceneCreateInfo>(
        dancers, music ? music->StageResourceId : 0, model.BattleMusicId(), DanceSceneCreateInfo::NoBgmChannel, true));
    co_await WaitUntil([this] { return IsLoaded(); });

    LoadEffects();
    co_await WaitUntil([this] { return loadEffectCount >= static_cast<int>(model.EffectModels().size()); });

    musicTitleEffect->ReleaseLoop();
    const auto sound = ComponentLocator::Get<SoundManager>();
    sound->StopBGM(SoundManager::AllChannels, BgmFadeSeconds);
    if (music) {
        const bool isCustom = IsCustomLoadMode();
        PlayBGMFromResource(sound, music->SoundName, 0, 0, 0, BgmFadeSeconds, BgmFadeSeconds,
                            model.StartTimeSec(isCustom), model.EndTimeSec(isCustom), model.IsRepeat(isCustom));
    }
    graphicsSettings = ComponentLocator::GetOrNull<GraphicsSettings>();
    if (graphicsSettings) {
        defaultGraphicsLevel = graphicsSettings->ActiveProfile()->level;
        if (const auto pool = ComponentLocator::GetOrNull<AvatarPool>())
            pool->InitializeAvatarPositions();
    }

    // The loading mark stands where the buttons come, until the last loads after the stage are done and it has faded
    // out: they come as it has gone.
    const auto mark = ComponentLocator::GetOrNull<LoadingScreen>();
    const double markLetGoAt = Time::UnscaledNow();
    co_await WaitUntil(
        [&] { return !mark || !mark->IsActiveInHierarchy() || Time::UnscaledNow() - markLetGoAt > MarkWaitSeconds; });
    isStageUp = true;
    if (std::exchange(isButtonAsked, false))
        ShowButton();
}

void CommonLiveDemoSceneLayer::ShowButton()
{
    UpdateButton(!IsHomeAdv(), IsHomeAdv());
}

void CommonLiveDemoSceneLayer::UpdateButton(bool isClose, bool isSkip)
{
    closeButtonRoot->SetActive(isClose);
    skipButtonRoot->SetActive(isSkip);
    if (isClose || isSkip) {
        buttonFader->Show();
    } else {
        buttonFader->Hide();
    }
}

void CommonLiveDemoSceneLayer::OnNextPush(bool isSkip)
{
    // The story that the song's first loop opened takes some frames to come in, and the skip can still be pressed
    // meanwhile: it would open the story a second time. Back on the demo from the story that the loop opened, the skip
    // may open it again.
    if (isSkipNext || isMovingOn)
        return;
    isSkipNext = isSkip;

    const Ref<LiveDemoSceneProperties> options = GetProperties();
    isMovingOn = true;
    if (options->ScenarioProperties && !options->ScenarioProperties->FileName().empty())
        Director().Push(ViewNames::ScenarioPop, options->ScenarioProperties);
    else if (options->HomeAdvTipsProperties && !options->HomeAdvTipsProperties->Pages.empty())
        Director().Push(ViewNames::TutorialTipsDialog, options->HomeAdvTipsProperties);
    else if (IsHomeAdv())
        OnClose();
    else
        isMovingOn = false;
}

void CommonLiveDemoSceneLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/)
{
    if (viewName == ViewNames::ScenarioPop) {
        isMovingOn = false;
        // The story brought the global menu back as it closed; the demo goes on without it until it exits.
        Broker::Publish(GlobalMenuActiveMessage{false});
        Broker::Publish(HomeLiveDemoStepInTipsMessage{});
    } else {
        OnClose();
    }
}

void CommonLiveDemoSceneLayer::OnClose()
{
    if (const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>())
        overlays->ClearSpawnEffects();
    PopView();
}

void CommonLiveDemoSceneLayer::OnLayerExit()
{
    AppGlobalSettings::ApplyDefaultFps();
    if (graphicsSettings)
        graphicsSettings->ChangeEffectLevel(defaultGraphicsLevel);
    DisableAvatars();
    ComponentLocator::Get<SoundManager>()->StopBGM(SoundManager::AllChannels, BgmFadeSeconds);
    Broker::Publish(StopBgmMessage{});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    Broker::Publish(ResumeResultSuppressMessage{{this, false}});
    Broker::Publish(GlobalMenuActiveMessage{true});
    ComponentLocator::Get<DanceSceneManager>()->Clear();
}

void CommonLiveDemoSceneLayer::DisableAvatars()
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

void CommonLiveDemoSceneLayer::OnSuppressDynamicbone()
{
    for (int position = 0; position < lineUp->MemberLength(); ++position) {
        EnableSpringBoneMessage message;
        message.SetValues(false, position, DynamicBoneResetSeconds);
        AvatarContext::Broker().Publish(message);
    }
}

void CommonLiveDemoSceneLayer::LoadEffects()
{
    const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    for (const auto& effect : model.EffectModels()) {
        if (!overlays) {
            ++loadEffectCount;
            continue;
        }
        overlays->SpawnEffect(effect->Path, false, EffectSortingLayer, EffectContainer::HandleType::OneshotToggle, this,
                              [this](Handle<TimelineDirector>) { ++loadEffectCount; });
    }
    if (IsCustomLoadMode())
        lineUp->PublishCustomAvatarBoard();
}

void CommonLiveDemoSceneLayer::OnPlayEffect()
{
    const std::string path = model.TakeNextEffect();
    if (const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>())
        overlays->SpawnEffect(path, true, EffectSortingLayer, EffectContainer::HandleType::OneshotToggle, this);
}

void CommonLiveDemoSceneLayer::OnStopEffects()
{
    // The stage stands for as long as the demo does, so one search finds its timeline.
    if (!std::exchange(hasLookedForStage, true))
        stageTimeline = FindComponent<PlayStageTimeline>();
    const Handle<TimelineDirector> director = stageTimeline ? stageTimeline->TimelineDirector() : nullptr;
    const double time = director ? director->Time() : 0;
    if (director && (time <= 0 || time < prevPlayableTime)) {
        if (const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>())
            overlays->InactiveSpawnEffects();
    }
    prevPlayableTime = time;
}

void CommonLiveDemoSceneLayer::OnUpdate()
{
    if (model.HasEffects() && IsLoaded())
        OnStopEffects();
}

REGISTER_COMPONENT(CommonLiveDemoSceneLayer);

} // namespace
} // namespace Orvel

/*
 * Runs the unlock of the tutorial's members in two phases: first it collects an answer for each
 * member into a queue, then it presents them one at a time. A presentation loads the model, starts
 * the timelines, notices in the per-frame update that the UI timeline has reached its end, plays
 * the voice, queues the dialogs and finally shows a touch button. That button either starts the
 * next queued member or closes the layer. The response of the member on show is shared state that
 * the model, voice and dialog steps read, so it is set before loading starts.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/tutorial_properties.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/thumbnails/marks.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/tasks/coroutine_runner.h"
#include "core/tasks/task_queue.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/render/render_layers.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "masterdata/units/unit_types.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "network/apis/player/appearance_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit.h"
#include "network/apis/units/unit_records.h"
#include "sound/sound_manager.h"
#include "sound/voice_playback.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/graphics/post_effect_custom.h"
#include "stage/graphics/rendering_unit_manager.h"
#include "stage/timeline/timeline_bindings.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/models_layer_changer.h"
#include "stage/units/face/lip_sync_track.h"
#include "stage/units/loading/parts_references.h"
#include "stage/units/loading/unit_load_info.h"
#include "stage/units/loading/unit_loader.h"
#include "tutorial/tasks/tutorial_request_task.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_layer.h"
#include "view/view_layer_queue.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// Size of the member's picture before the graphics settings scale it.
constexpr int32_t ReferenceWidth = 1920;
constexpr int32_t ReferenceHeight = 1080;
/// Far above the stages, so that no other camera sees the member.
constexpr Vector3 StudioPosition{0, 3000, 0};

using Action = std::function<void()>;

void ResetEffect(TimelineDirector& director)
{
    director.SetTime(0);
    director.Stop();
}

/// Unlocks the tutorial's first members with the fragments that it gave, from canned answers, and then presents each:
/// the member in 3D, her picture, name, title, rarity and autograph, her voice, and what the unlock brought.
class TutorialOpenUnitAvatarViewLayer final : public ViewLayerOf<TutorialOpenUnitAvatarProperties> {
public:
    static constexpr float DelayDynamicBoneUpdateResetSeconds = 0.05f;

private:
    void InitializeOnce() override;
    void OnLayerExit() override;
    void OnDestroy() override;
    void OnUpdate() override;

    /// A member unlocked, to be shown in her turn.
    struct Unlocked {
        // Texts and pictures come from the row, while the model, the voice and the dialogs are
        // driven by the response.
        Row<SubUnitAvatarData> Avatar;
        Ref<UnitOpenUnitResponse> Response;
    };

    /// Unlocks each member in turn, each after the last one's answer, then shows the first.
    Routine UnlockAll(Rows<SubUnitAvatarData> avatars);
    /// Asks for one member under the current step's canned answer, and moves the tutorial on.
    RoutineOf<Unlocked> Unlock(Row<SubUnitAvatarData> avatar);
    void NextStep();
    void PlayNextEffect();
    void CreateRenderTexture();
    void CreateAndStartEffect(const Row<SubUnitAvatarData>& avatar, const Ref<UnitOpenUnitResponse>& response);
    void LoadUnit(int avatarId, int costumeId, int hairId, Action onLoadFinish);
    void OnLoadFinish(const std::vector<Handle<Avatar>>& avatars);
    void Bind3DEffect(Avatar& avatar);
    void StartEffects();
    void SetupUI(const SubUnitAvatarData& avatar);
    void OnPlayVoice();
    Routine OnFinishUIEffects(int voiceChannel);
    void EnqueueDialogs(BaseViewLayerQueue& queue) const;
    void ShowTouchButton();
    void HideTouchButton();
    void TouchToNext();
    void TouchToClose();
    void ResetEffects();
    void DeleteCurrentAvatarIfNeeded();
    void ApplyActiveGraphicsProfile();
    void SetParent3DEffect();
    void SetButtonShown(const Handle<CommonPushButton>& button, bool isShown);

    Handle<TimelineDirector> open3DEffect;
    Handle<TimelineDirector> openUiEffect;
    Handle<ManualLipSync> manualLipSync;
    Handle<TimelineDirector> idleMotionDirector;
    Handle<TimelineDirector> backgroundEffect;
    Handle<Camera> renderCamera;
    Handle<RawImage> renderImage;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> nextButton;
    Handle<PostEffectCustom> postEffect;
    Handle<EngineObject> getMovieTag;
    Handle<UITextureLoader> characterAutograph;
    Handle<UITextureLoader> characterAutographMask;
    Handle<UITextureLoader> avatarImage;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<Text> avatarTitle;
    Handle<Text> avatarName;
    Handle<Text> rarityText;
    Handle<Text> rarityEffectText;
    Handle<AvatarRarityBase> rarityBaseImage;
    Handle<AvatarRarityBase> rarityEffectBaseImage;
    // These four keys are serialized with the widgets and handed to the dialogs as they are.
    std::string convertDialogTitleLocalizationKey;
    std::string convertDialogBodyLocalizationKey;
    std::string getRewardDialogTitleLocalizationKey;
    std::string getRewardDialogHeaderLocalizationKey;
    FIELDS(open3DEffect, openUiEffect, manualLipSync, idleMotionDirector, backgroundEffect, renderCamera, renderImage,
           closeButton, nextButton, postEffect, getMovieTag, characterAutograph, characterAutographMask, avatarImage,
           unitTypeIcon, avatarTitle, avatarName, rarityText, rarityEffectText, rarityBaseImage, rarityEffectBaseImage,
           convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey, getRewardDialogTitleLocalizationKey,
           getRewardDialogHeaderLocalizationKey)

    Ref<RenderTexture> renderTexture;
    // Null while a model is loading, and also when the load brought none.
    Handle<Avatar> currentAvatar;
    // Null until the first member starts, which keeps OnUpdate from playing a voice with nobody on
    // show.
    Ref<UnitOpenUnitResponse> openUnitAvatarDialogResponse;
    // Members still waiting, without the one on show. Whether it is empty decides which touch
    // button appears.
    std::deque<Unlocked> effectQueue;
    // The step of the latest request, kept to report a second request under the same step.
    std::optional<TutorialStepType> requestedStep;
    // The UI timeline's time at the last update, empty until the first update after a start.
    std::optional<double> lastUiEffectTime;
};

// The class sits in an unnamed namespace, so code elsewhere cannot name it and depends on this
// registration.
REGISTER_COMPONENT(TutorialOpenUnitAvatarViewLayer);

void TutorialOpenUnitAvatarViewLayer::InitializeOnce()
{
    // Both suppressions stay on for as long as the layer is open; OnLayerExit publishes the
    // matching false messages, and the two places must be kept in step.
    Broker::Publish(ResumeResultSuppressMessage{{this, true}});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    closeButton->OnClickUp().Subscribe(this, [this] { TouchToClose(); });
    nextButton->OnClickUp().Subscribe(this, [this] { TouchToNext(); });
    HideTouchButton();

    Rows<SubUnitAvatarData> avatars;
    // An id without a row is skipped, so the list can end up shorter than the properties say, or
    // empty.
    for (const int id : GetProperties()->OpenAvatarIds()) {
        if (const Row<SubUnitAvatarData> avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(id))
            avatars.push_back(avatar);
    }
    // With no member to unlock there is nothing to show, and the player may only leave.
    if (avatars.empty())
        ShowTouchButton();
    else
        StartRoutine(UnlockAll(std::move(avatars)));

    ApplyActiveGraphicsProfile();
    SetParent3DEffect();
    getMovieTag->SetActive(false);
}

// Finds the end of the UI timeline by polling. The time has to have changed since the last update,
// so the voice starts once and not on each frame that the timeline rests at its end: with a
// duration of 5 seconds, the samples 4.98, 5.0, 5.0 start it at the second one. A rewind to 0 is a
// change too, but stays below the duration.
void TutorialOpenUnitAvatarViewLayer::OnUpdate()
{
    const double time = openUiEffect->Time();
    const bool isChanged = lastUiEffectTime && *lastUiEffectTime != time;
    lastUiEffectTime = time;
    if (isChanged && time >= openUiEffect->Duration() && openUnitAvatarDialogResponse)
        OnPlayVoice();
}

Routine TutorialOpenUnitAvatarViewLayer::UnlockAll(Rows<SubUnitAvatarData> avatars)
{
    // Every request goes out, each after the last one's answer, before the first member is shown.
    for (const Row<SubUnitAvatarData>& avatar : avatars)
        effectQueue.push_back(co_await Unlock(avatar));
    // One texture serves all members, so it is made once, before the first of them is started.
    CreateRenderTexture();
    PlayNextEffect();
    // TouchToClose publishes the opposite when the player leaves.
    Broker::Publish(GlobalMenuActiveMessage{false});
}

RoutineOf<TutorialOpenUnitAvatarViewLayer::Unlocked>
TutorialOpenUnitAvatarViewLayer::Unlock(Row<SubUnitAvatarData> avatar)
{
    // Read before NextStep moves the tutorial on, since the check below is about the step that
    // this request belongs to.
    const TutorialStepType step = TutorialManager::Instance()->CurrentStep();
    // An empty requestedStep equals no step, so the first request passes. From MemberOpen1, two
    // members are asked for under MemberOpen1 and MemberOpen2; a third would find MemberOpen2
    // again and be logged, though its request still goes out.
    if (requestedStep == step)
        LogError("{0} is the same as the step already asked for ({1})", step, *requestedStep);
    requestedStep = step;

    // Taken back in OnFinishUIEffects, once the reveal's UI timeline has run to its end.
    Broker::Publish(GetStillSuppressMessage{{this, true}});
    UnitOpenUnitRequest request;
    request.unit_id = avatar->WearableSubUnitId;
    // Held apart from the routine, which the answer may outlive.
    const auto answer = std::make_shared<Ref<UnitOpenUnitResponse>>();
    // Each member's answer is her own: which members open follows from the centre that the player chose.
    AddToTaskQueue(TutorialRequestTask::ToTutorialTask(request, std::to_string(avatar->Id))
                       ->OnResponse(this, [answer](const Ref<UnitOpenUnitResponse>& response) { *answer = response; }));
    // The step advances without waiting for the answer, so the next member's Unlock already reads
    // the new one.
    NextStep();
    // The callback fills the shared pointer, and the lines below dereference it, so nothing may
    // touch the answer before this wait ends.
    co_await WaitUntil([answer] { return *answer != nullptr; });

    // Puts the member's default outfit into the answer's own record. CreateAndStartEffect and
    // OnPlayVoice read these ids back from the response, so model and voice follow the member's
    // row and not what the canned document holds.
    UnitCharacter& character = *(*answer)->UpdatedUnit()->character;
    character.avatar_id = avatar->Id;
    character.costume_id = avatar->DefaultCostumeId;
    character.hair_id = avatar->DefaultHairId;
    co_return Unlocked{std::move(avatar), *answer};
}

// Moves from MemberOpen1 to MemberOpen2 and rests there, so this layer does not take the tutorial
// any further. Any other step is logged and left as it is.
void TutorialOpenUnitAvatarViewLayer::NextStep()
{
    const Handle<TutorialManager> tutorial = TutorialManager::Instance();
    switch (tutorial->CurrentStep()) {
    case TutorialStepType::MemberOpen2: break;
    case TutorialStepType::MemberOpen1: tutorial->SetStep(TutorialStepType::MemberOpen2); break;
    default: LogError("Do not go past ({0})", tutorial->CurrentStep()); break;
    }
}

void TutorialOpenUnitAvatarViewLayer::PlayNextEffect()
{
    if (effectQueue.empty())
        return;
    // Moved out before the pop, which destroys the front element. Popping before the start also
    // means that the queue is already empty while the last member is on show, as ShowTouchButton
    // expects.
    const Unlocked next = std::move(effectQueue.front());
    effectQueue.pop_front();
    CreateAndStartEffect(next.Avatar, next.Response);
}

// Links the 3D scene to the UI: the camera draws into the texture and the image displays it.
// Without graphics settings the reference size is used unscaled.
void TutorialOpenUnitAvatarViewLayer::CreateRenderTexture()
{
    const auto graphics = ComponentLocator::GetOrNull<GraphicsSettings>();
    const int32_t width = graphics ? graphics->GetRenderScaledValue(ReferenceWidth) : ReferenceWidth;
    const int32_t height = graphics ? graphics->GetRenderScaledValue(ReferenceHeight) : ReferenceHeight;
    renderTexture = GraphicsSettings::CreateRenderTexture(width, height);
    renderImage->SetTexture(renderTexture);
    renderCamera->targetTexture = renderTexture;
    // Without the manager, the image and the post effect keep the materials they already have.
    if (const auto units = ComponentLocator::GetOrNull<RenderingUnitManager>()) {
        renderImage->SetMaterial(units->MaterialForRenderingUnit());
        postEffect->SetRenderingUnitMaterial(units->MaterialForRenderingUnit());
    }
}

void TutorialOpenUnitAvatarViewLayer::CreateAndStartEffect(const Row<SubUnitAvatarData>& avatar,
                                                           const Ref<UnitOpenUnitResponse>& response)
{
    // Set before the load, because the finish callback, the voice and the dialogs all read the
    // member from here.
    openUnitAvatarDialogResponse = response;
    // The previous model goes back before the next is requested, so two members never share the
    // stage.
    DeleteCurrentAvatarIfNeeded();
    HideTouchButton();
    const UnitCharacter& character = *response->UpdatedUnit()->character;
    // The row is captured by copy: the parameter refers to a local of PlayNextEffect, which may be
    // gone by the time the model has loaded.
    LoadUnit(character.avatar_id, character.costume_id, character.hair_id, [this, avatar] { SetupUI(*avatar); });
}

void TutorialOpenUnitAvatarViewLayer::LoadUnit(int avatarId, int costumeId, int hairId, Action onLoadFinish)
{
    // The guard drops the callback if the layer has gone before the load ends. Within it,
    // OnLoadFinish starts the timelines and the texts and pictures follow in the same call.
    ComponentLocator::Get<UnitLoader>()->Load(
        std::vector{UnitLoaderInfo(avatarId, costumeId, hairId)},
        Owner(this).Guard([this, onLoadFinish](const std::vector<Handle<Avatar>>& avatars) {
            OnLoadFinish(avatars);
            onLoadFinish();
        }),
        true);
}

void TutorialOpenUnitAvatarViewLayer::OnLoadFinish(const std::vector<Handle<Avatar>>& avatars)
{
    // One unit was asked for, so the first entry is the member; an empty list is treated like a
    // missing model.
    currentAvatar = avatars.empty() ? Handle<Avatar>() : avatars.front();
    // The reveal plays even without a model. The touch buttons are hidden at this point and come
    // back only after the UI timeline has ended, so stopping here would leave the player with no
    // way on.
    if (!currentAvatar) {
        LogError("The unlock goes on without the model of avatar {}",
                 openUnitAvatarDialogResponse->UpdatedUnit()->character->avatar_id);
        StartEffects();
        return;
    }
    // Hung under the idle director's object, so the member takes her place in the studio together
    // with the effect's set.
    currentAvatar->GetTransform()->SetParent(idleMotionDirector->GetTransform(), Keep::Local);
    for (const Handle<Transform>& part : ModelsLayerChanger::GetChildren(currentAvatar->GetObject()))
        part->GetObject()->SetRenderLayer(RenderLayers::Unit);
    currentAvatar->ChangeToFlatScale();
    // Also starts the timelines, so the parenting and the render layers have to be settled before
    // it.
    Bind3DEffect(*currentAvatar);
    manualLipSync->Setup(currentAvatar->PositionIndex());
}

// Connects the model's animators to the idle timeline's tracks and then starts the reveal. A
// missing animator leaves its track unbound without stopping the rest. The bindings belong to one
// model, so this runs again for each member.
void TutorialOpenUnitAvatarViewLayer::Bind3DEffect(Avatar& avatar)
{
    if (const auto parts = avatar.CostumePartsReference(); parts && parts->Animator())
        BindTrackTimeline::Bind(
            idleMotionDirector,
            BindInfo(std::string(AvatarTimelineTrackNames::DanceMotionTrackName), parts->Animator(), false));
    if (avatar.RootAnimator())
        BindTrackTimeline::Bind(idleMotionDirector, BindInfo(std::string(AvatarTimelineTrackNames::PositionTrackName),
                                                             avatar.RootAnimator(), false));
    avatar.SetEnableSpringBoneUpdate(false, DelayDynamicBoneUpdateResetSeconds);
    avatar.SetupPosition(0, false);
    // ResetEffects leaves the idle timeline alone, so it is rewound here for each new member.
    idleMotionDirector->SetTime(0);
    StartEffects();
}

void TutorialOpenUnitAvatarViewLayer::StartEffects()
{
    // The member breathes in her idle motion while the reveal plays around her.
    idleMotionDirector->Play();
    open3DEffect->Play();
    // A time left over from the previous member would make the first new sample look like a
    // change.
    lastUiEffectTime.reset();
    openUiEffect->Play();
}

void TutorialOpenUnitAvatarViewLayer::SetupUI(const SubUnitAvatarData& avatar)
{
    avatarImage->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarLarge, avatar.Id), true, true);
    avatarTitle->SetText(avatar.Title);
    avatarName->SetText(avatar.Name);
    // Rarity is drawn by two sets of widgets, the plain one and the effect's, and both need the
    // same value.
    rarityText->SetText(ToName(avatar.Rarity));
    rarityEffectText->SetText(ToName(avatar.Rarity));
    rarityBaseImage->Setup(avatar.Rarity);
    rarityEffectBaseImage->Setup(avatar.Rarity);
    // Title, name, picture and rarity come from the avatar's own row; a missing unit costs just
    // the autograph and the type icon.
    const Row<SubUnitData> unit = avatar.WearableUnit();
    if (!unit)
        return;
    // The autograph and its mask go by the character's id and not the avatar's, so avatars of one
    // character share them.
    characterAutograph->LoadAssetBundle(ResourcePaths::Format(PathType::CharacterAutograph, unit->CharacterId));
    characterAutographMask->LoadAssetBundle(ResourcePaths::Format(PathType::CharacterAutographRule, unit->CharacterId));
    unitTypeIcon->Setup(unit->UnitType);
}

void TutorialOpenUnitAvatarViewLayer::OnPlayVoice()
{
    const int avatarId = openUnitAvatarDialogResponse->UpdatedUnit()->character->avatar_id;
    // The channel that PlayVoice returns is what the routine watches to know when the member has
    // finished speaking.
    CoroutineRunner::Run(OnFinishUIEffects(PlayVoice(VoicePlayType::OpenUnitAvatarEffect, avatarId)));
}

// The last stretch of a presentation: lip sync for as long as the voice lasts, then the dialogs,
// then the touch button.
Routine TutorialOpenUnitAvatarViewLayer::OnFinishUIEffects(int voiceChannel)
{
    Broker::Publish(GetStillSuppressMessage{{this, false}});
    manualLipSync->Play();
    const auto sound = ComponentLocator::Get<SoundManager>();
    // AnyChannel names no particular voice to wait for, so the wait ends at once in that case. The
    // references captured here point into the coroutine's frame, which lives on across the wait.
    co_await WaitWhile([&] { return voiceChannel != SoundManager::AnyChannel && sound->IsVoicePlaying(voiceChannel); });
    manualLipSync->Stop();

    const auto queue = ComponentLocator::Create<ViewLayerQueue>();
    EnqueueDialogs(*queue);
    // With no dialogs, nothing is dequeued and the background timeline is left where it is;
    // otherwise it jumps to its end.
    if (queue->Any()) {
        queue->Dequeue();
        backgroundEffect->SetTime(backgroundEffect->Duration());
    }
    // Nothing above waits for the dialogs to be closed, so the button is already active beneath
    // them.
    ShowTouchButton();
}

// Fills the queue in a fixed order: converted styles, new styles, converted items, gained items.
// Each part is left out when the response has nothing for it, so the queue can stay empty, which
// the caller checks.
void TutorialOpenUnitAvatarViewLayer::EnqueueDialogs(BaseViewLayerQueue& queue) const
{
    const UnitOpenUnitResponse& response = *openUnitAvatarDialogResponse;
    // One notice stands for all converted styles, however many there are.
    if (!response.ConvertedCostumes().empty()) {
        const auto notice = New<CommonDialogProperties>();
        notice->SetTitle("スタイルが変換されました");
        notice->SetMessage("A style that was already yours has been turned into something else.");
        notice->SetPrimaryButton("OK");
        queue.Enqueue(ViewNames::CommonDialog, notice);
    }
    // New styles get a dialog apiece, so two of them mean two entries in the queue.
    for (const Ref<CostumePlayerCostume>& costume : response.PlayerCostumes()) {
        const auto style = New<CommonGetStyleDialogProperties>();
        style->Costume = costume;
        queue.Enqueue(ViewNames::CommonGetStyleDialog, style);
    }
    if (!response.ConvertedItems().empty()) {
        const auto convert = New<CommonItemConvertDialogProperties>();
        convert->ConvertResults =
            Select(response.ConvertedItems(), [](const auto& item) { return item->ToCommonItemConvertContent(); });
        convert->SetDialogTitleLocalization(convertDialogTitleLocalizationKey);
        convert->SetDialogBodyLocalization(convertDialogBodyLocalizationKey);
        queue.Enqueue(ViewNames::CommonItemConvertDialog, convert);
    }
    // Spent fragments come back as updated items too, but only what was gained is shown.
    const auto gained = ToCommonItemListContents(response.UpdatedItems());
    if (!gained.empty()) {
        const auto reward = New<CommonGetRewardDialogProperties>();
        reward->SetTitleLocalization(getRewardDialogTitleLocalizationKey);
        reward->SetHeaderLocalization(getRewardDialogHeaderLocalizationKey);
        reward->SetContents(gained);
        queue.Enqueue(ViewNames::CommonGetRewardDialog, reward);
    }
}

// Switches the button's parent, so whatever else sits under that parent appears and vanishes with
// it. A button without a parent is left as it is.
void TutorialOpenUnitAvatarViewLayer::SetButtonShown(const Handle<CommonPushButton>& button, bool isShown)
{
    if (const Handle<Transform> parent = button->GetTransform()->Parent())
        parent->GetObject()->SetActive(isShown);
}

// Shows one button and hides the other. With two members, the first leaves one in the queue and
// brings up the next button; the second leaves none and brings up the close button.
void TutorialOpenUnitAvatarViewLayer::ShowTouchButton()
{
    SetButtonShown(closeButton, effectQueue.empty());
    SetButtonShown(nextButton, !effectQueue.empty());
}

void TutorialOpenUnitAvatarViewLayer::HideTouchButton()
{
    SetButtonShown(closeButton, false);
    SetButtonShown(nextButton, false);
}

// The rewind comes first, since the next member's model may take a while to load and the timelines
// would otherwise rest at their end meanwhile. CreateAndStartEffect hides the buttons again.
void TutorialOpenUnitAvatarViewLayer::TouchToNext()
{
    ResetEffects();
    PlayNextEffect();
}

void TutorialOpenUnitAvatarViewLayer::TouchToClose()
{
    Broker::Publish(GlobalMenuActiveMessage{true});
    PopView();
}

// Covers the two reveal timelines; Bind3DEffect rewinds the idle motion itself.
void TutorialOpenUnitAvatarViewLayer::ResetEffects()
{
    ResetEffect(*open3DEffect);
    ResetEffect(*openUiEffect);
}

// The model is pooled and not destroyed. Clearing the handle keeps it from being returned twice,
// as this runs both before each member and on exit.
void TutorialOpenUnitAvatarViewLayer::DeleteCurrentAvatarIfNeeded()
{
    if (currentAvatar)
        currentAvatar->ReturnPool();
    currentAvatar = nullptr;
}

void TutorialOpenUnitAvatarViewLayer::ApplyActiveGraphicsProfile()
{
    const auto graphics = ComponentLocator::GetOrNull<GraphicsSettings>();
    // Without settings or an active profile, the post effect keeps the values it was set up with.
    if (!graphics || !graphics->ActiveProfile())
        return;
    const PostProcessSetting& setting = graphics->ActiveProfile()->renderingUnitPostProcessSetting;
    postEffect->SetEnabled(setting.postProcessEnabled);
    postEffect->SetQuality(setting.postEffectQuality);
    postEffect->SizeScale = setting.bloomSizeScale;
}

void TutorialOpenUnitAvatarViewLayer::SetParent3DEffect()
{
    // The 3D effect stands in the world, out of the UI's way.
    if (const Handle<Transform> screen = GetTransform()->Parent())
        open3DEffect->GetTransform()->SetParent(screen->Parent(), Keep::World);
    // Placed after the change of parent and in world space, so the spot is the same whichever
    // parent it got.
    open3DEffect->GetTransform()->SetPosition(StudioPosition);
}

void TutorialOpenUnitAvatarViewLayer::OnLayerExit()
{
    // The camera and the image let go of the texture before the layer drops its own reference, so
    // neither is left pointing at it.
    renderCamera->targetTexture = nullptr;
    renderImage->SetTexture(nullptr);
    renderTexture = nullptr;
    Broker::Publish(ResumeResultSuppressMessage{{this, false}});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    DeleteCurrentAvatarIfNeeded();
}

void TutorialOpenUnitAvatarViewLayer::OnDestroy()
{
    ViewLayerOf::OnDestroy();
    // SetParent3DEffect may have moved the effect out of this layer's hierarchy, so it would not
    // go down with the layer and is destroyed by hand.
    if (open3DEffect)
        Destroy(open3DEffect->GetObject());
}

} // namespace
} // namespace Orvel

/*
 * Opens the chosen avatars on the server and presents them one by one. OpenAll sends the requests
 * and fills a queue; PlayNextEffect takes one opening, loads its model and starts the timelines,
 * and OnUpdate watches the UI timeline for its end. Then the voice plays, the dialogs follow, and
 * at last the next or close button appears. Each stage is started by the end of the one before, so
 * a stage that did not finish would leave the player without a button. The stages share the
 * response of the opening on screen.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/special_member_shop_properties.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/downloads/download_spot_view.h"
#include "common/notices/open_unit_avatar.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/render/render_layers.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "masterdata/units/unit_types.h"
#include "media/unveiling/upgrade_unit_avatar_notification.h"
#include "messages/global_menu_messages.h"
#include "messages/overlay_messages.h"
#include "messages/suppress_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/shop/limited_shop_records.h"
#include "network/apis/units/unit.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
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
#include "ui/loaders/ui_texture_loader.h"
#include "view/bgm_switcher.h"
#include "view/view_layer.h"
#include "view/view_layer_queue.h"

namespace Orvel {
namespace {

// The size of the texture that the member is drawn into, before render scaling.
constexpr int32_t ReferenceWidth = 1920;
constexpr int32_t ReferenceHeight = 1080;
/// Far above the stages, so that no other camera sees the member.
constexpr Vector3 StudioPosition{0, 3000, 0};

bool IsEyecatchMovie(const ItemUpdatedItem& item)
{
    if (item.ItemType() != ItemType::movie)
        return false;
    const auto movie = Table<MovieData>().FirstOrDefault(item.id);
    return movie && movie->IsEyecatch();
}

void ResetEffect(const Handle<TimelineDirector>& director)
{
    director->SetTime(0);
    director->Stop();
}

/// Opens the avatars that the unveiling queue chose, on the server, one after another, then presents each: the member
/// in her new form in 3D, her name, title, rarity and autograph, her voice, and the dialogs that the opening brought.
class CommonOpenUnitAvatarViewLayer final : public ViewLayerOf<OpenUnitAvatarProperties> {
public:
    static constexpr float DelayDynamicBoneUpdateResetSeconds = 0.05f;

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnLayerExit() override;
    void OnDestroy() override;
    void OnUpdate() override;

    /// What an opening brought, to be shown in its turn.
    struct Opened {
        Ref<IOpenUnitAvatarResponse> Response;
        /// -1 for a unit that was opened.
        int BeforeAvatarId = -1;
    };

    /// Opens each chosen avatar on the server in turn, then shows the first; a failed opening shows nothing.
    Routine OpenAll();
    /// Opens one, and waits for what it brought to be downloaded.
    RoutineOf<Opened> Open(int avatarId, int unitId);
    void PlayNextEffect();
    void PlayEffect(Ref<IOpenUnitAvatarResponse> response, int beforeAvatarId);
    void OnAvatarLoaded(Handle<Avatar> avatar, int beforeAvatarId);
    void SetupUi(const UnitCharacter& character);
    void PlayVoice();
    Routine WaitForVoice(int channel);
    bool EnqueueDialogs();
    void ShowTouchAreas();
    void HideTouchAreas();
    void Next();
    void Close();
    void ReturnAvatar();

    Handle<TimelineDirector> open3DEffect;
    Handle<TimelineDirector> openUiEffect;
    Handle<TimelineDirector> idleMotionDirector;
    Handle<TimelineDirector> backgroundEffect;
    Handle<ManualLipSync> manualLipSync;
    Handle<Camera> renderCamera;
    Handle<RawImage> renderImage;
    Handle<PostEffectCustom> postEffect;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonTouchNextButton> nextButton;
    Handle<UITextureLoader> characterAutograph;
    Handle<UITextureLoader> characterAutographMask;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<UITextureLoader> avatarImage;
    Handle<Text> avatarTitle;
    Handle<Text> avatarName;
    Handle<Text> rarityText;
    Handle<Text> rarityEffectText;
    Handle<AvatarRarityBase> rarityBaseImage;
    Handle<AvatarRarityBase> rarityEffectBaseImage;
    Handle<EngineObject> rarityParticle;
    Handle<EngineObject> eyecatchTag;
    Handle<EngineObject> eyecatchText;
    Handle<LocalViewLayerQueue> viewLayerQueue;
    std::string convertDialogTitleLocalizationKey;
    std::string convertDialogBodyLocalizationKey;
    std::string convertStyleDialogTitleLocalizationKey;
    std::string convertStyleDialogBodyLocalizationKey;
    std::string getRewardDialogTitleLocalizationKey;
    std::string getRewardDialogHeaderLocalizationKey;
    FIELDS(open3DEffect, openUiEffect, idleMotionDirector, backgroundEffect, manualLipSync, renderCamera, renderImage,
           postEffect, closeButton, nextButton, characterAutograph, characterAutographMask, unitTypeIcon, avatarImage,
           avatarTitle, avatarName, rarityText, rarityEffectText, rarityBaseImage, rarityEffectBaseImage,
           rarityParticle, eyecatchTag, eyecatchText, viewLayerQueue, convertDialogTitleLocalizationKey,
           convertDialogBodyLocalizationKey, convertStyleDialogTitleLocalizationKey,
           convertStyleDialogBodyLocalizationKey, getRewardDialogTitleLocalizationKey,
           getRewardDialogHeaderLocalizationKey)

    Ref<RenderTexture> renderTexture;
    // On loan from the pool, and null when the model could not be loaded. It goes back through
    // ReturnAvatar.
    Handle<Avatar> currentAvatar;
    /// -1 for a unit that was opened.
    int currentAvatarBeforeAvatarId = -1;
    Ref<IOpenUnitAvatarResponse> openUnitAvatarDialogResponse;
    // The openings still to be shown; the one on screen has already been taken out.
    std::deque<Opened> effectQueue;
    // The UI timeline's time at the last update. It is emptied before each start, so that the
    // first update records a value and does not compare it with the previous run.
    std::optional<double> lastUiEffectTime;
};

// Prepares the stage while the openings are being requested. The two suppressions published first
// stay in force until OnLayerExit lifts them, so both places must change together.
void CommonOpenUnitAvatarViewLayer::InitializeOnce()
{
    Broker::Publish(ResumeResultSuppressMessage{{this, true}});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});

    closeButton->Button()->OnClickUp().Subscribe(this, [this] { Close(); });
    nextButton->Button()->OnClickUp().Subscribe(this, [this] { Next(); });
    HideTouchAreas();

    StartRoutine(OpenAll());

    Broker::Publish(GlobalMenuActiveMessage{false});
    // Without graphics settings the texture is 1920 by 1080; settings that scaled by one half
    // would give 960 by 540.
    const auto graphics = ComponentLocator::GetOrNull<GraphicsSettings>();
    const int32_t width = graphics ? graphics->GetRenderScaledValue(ReferenceWidth) : ReferenceWidth;
    const int32_t height = graphics ? graphics->GetRenderScaledValue(ReferenceHeight) : ReferenceHeight;
    renderTexture = GraphicsSettings::CreateRenderTexture(width, height);
    renderImage->SetTexture(renderTexture);
    // The camera draws into the texture and renderImage shows it, which puts a 3D member among the
    // UI. OnLayerExit unhooks both ends.
    renderCamera->targetTexture = renderTexture;
    if (const auto units = ComponentLocator::GetOrNull<RenderingUnitManager>()) {
        renderImage->SetMaterial(units->MaterialForRenderingUnit());
        postEffect->SetRenderingUnitMaterial(units->MaterialForRenderingUnit());
    }

    Broker::Publish(ActiveWalletBar{.IsActive = false});
    if (graphics && graphics->ActiveProfile()) {
        const PostProcessSetting& setting = graphics->ActiveProfile()->renderingUnitPostProcessSetting;
        postEffect->SetEnabled(setting.postProcessEnabled);
        postEffect->SetQuality(setting.postEffectQuality);
        postEffect->SizeScale = setting.bloomSizeScale;
    }
    // The 3D effect stands in the world, out of the UI's way.
    if (const Handle<Transform> screen = GetTransform()->Parent())
        open3DEffect->GetTransform()->SetParent(screen->Parent(), Keep::World);
    // Set after the move above, so it replaces the world position that the move kept. Once outside
    // the layer, the effect is no longer destroyed with it; OnDestroy sees to that.
    open3DEffect->GetTransform()->SetPosition(StudioPosition);
    ComponentLocator::Get<BgmSwitcher>()->SetupBgm(ViewNames::TownHome);
}

// The openings are requested strictly in turn, and none is shown until the last has been answered.
// If the second of three fails, the third is not requested and PlayNextEffect is not reached.
Routine CommonOpenUnitAvatarViewLayer::OpenAll()
{
    const auto avatars = GetProperties()->OpenUnitAvatars();
    try {
        for (const auto& [avatarId, unitId] : avatars)
            effectQueue.push_back(co_await Open(avatarId, unitId));
    } catch (const RequestFailed&) {
        co_return; // the supervisor has told the player
    }
    PlayNextEffect();
}

// Chooses between two requests. A unit the player already has gets the avatar as an upgrade. If
// the player does not have it, or it has no table row, the unit itself is opened by its id and
// avatarId is not used.
RoutineOf<CommonOpenUnitAvatarViewLayer::Opened> CommonOpenUnitAvatarViewLayer::Open(int avatarId, int unitId)
{
    Broker::Publish(GetStillSuppressMessage{{this, true}});
    const auto unit = Table<SubUnitData>().FirstOrDefaultWithErrorLog(unitId);
    const auto player = unit ? PlayerSubUnitOf(*unit) : nullptr;
    Opened opened;
    if (player) {
        // Read before the request, since the upgrade puts the new avatar on the unit. On the other
        // branch it stays -1, which later leaves out the upgrade notice.
        opened.BeforeAvatarId = player->character->avatar_id;
        UnitAvatarUpgradeRequest request;
        request.avatar_id = avatarId;
        request.unit_id = unitId;
        opened.Response = co_await AwaitResponse(this, std::move(request));
    } else {
        UnitOpenUnitRequest request;
        request.unit_id = unitId;
        opened.Response = co_await AwaitResponse(this, std::move(request));
    }
    // Turns the download's callback into something the routine can wait for. The callback holds
    // its own reference to the operation, so the operation is still there when the download ends.
    const auto downloaded = New<AsyncOperation>();
    ComponentLocator::Get<DownloadSpotView>()->DownloadIfNeeded(opened.Response->UpdatedItems(), this,
                                                                [downloaded] { downloaded->Complete(); });
    co_await downloaded;
    co_return opened;
}

void CommonOpenUnitAvatarViewLayer::PlayNextEffect()
{
    if (effectQueue.empty())
        return;
    Opened next = std::move(effectQueue.front());
    effectQueue.pop_front();
    PlayEffect(next.Response, next.BeforeAvatarId);
}

// Puts away the last member before the next is loaded. The response is stored first because
// OnAvatarLoaded reads it, and the touch areas are hidden so that a second tap on next cannot pass
// over an opening. The guard ties the callback to the layer, which may be gone when the load ends.
void CommonOpenUnitAvatarViewLayer::PlayEffect(Ref<IOpenUnitAvatarResponse> response, int beforeAvatarId)
{
    openUnitAvatarDialogResponse = response;
    ReturnAvatar();
    HideTouchAreas();

    const Ref<UnitCharacter> character = response->UpdatedUnit()->character;
    ComponentLocator::Get<UnitLoader>()->Load(
        UnitLoaderInfo(character->avatar_id, character->costume_id, character->hair_id),
        Owner(this).Guard([this, beforeAvatarId](Handle<Avatar> avatar) { OnAvatarLoaded(avatar, beforeAvatarId); }),
        true);
}

// Puts the member on the stage and starts the timelines together. With a null avatar the model is
// left out but the timelines still run, because OnUpdate needs the end of the UI timeline to reach
// the voice, the dialogs and the buttons.
void CommonOpenUnitAvatarViewLayer::OnAvatarLoaded(Handle<Avatar> avatar, int beforeAvatarId)
{
    currentAvatarBeforeAvatarId = beforeAvatarId;
    currentAvatar = avatar;
    if (avatar) {
        avatar->GetTransform()->SetParent(idleMotionDirector->GetTransform(), Keep::Local);
        for (const Handle<Transform>& part : ModelsLayerChanger::GetChildren(avatar->GetObject()))
            part->GetObject()->SetRenderLayer(RenderLayers::Unit);
        avatar->ChangeToFlatScale();
        // The tracks are given this member's animators before the timeline plays: the costume's
        // for the dance motion, the root's for the position. If one is missing, its track is not
        // bound here.
        if (const auto parts = avatar->CostumePartsReference(); parts && parts->Animator())
            BindTrackTimeline::Bind(
                idleMotionDirector,
                BindInfo(std::string(AvatarTimelineTrackNames::DanceMotionTrackName), parts->Animator(), false));
        if (avatar->RootAnimator())
            BindTrackTimeline::Bind(
                idleMotionDirector,
                BindInfo(std::string(AvatarTimelineTrackNames::PositionTrackName), avatar->RootAnimator(), false));
        avatar->SetEnableSpringBoneUpdate(false, DelayDynamicBoneUpdateResetSeconds);
        avatar->SetupPosition(0, false);
        manualLipSync->Setup(avatar->PositionIndex());
    } else {
        LogError("The unveiling goes on without the model of avatar {}",
                 openUnitAvatarDialogResponse->UpdatedUnit()->character->avatar_id);
    }
    idleMotionDirector->SetTime(0);
    idleMotionDirector->Play();
    open3DEffect->Play();
    lastUiEffectTime.reset();
    openUiEffect->Play();
    SetupUi(*openUnitAvatarDialogResponse->UpdatedUnit()->character);
}

void CommonOpenUnitAvatarViewLayer::SetupUi(const UnitCharacter& character)
{
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(character.avatar_id);
    // Without a row for the avatar the UI stays as it was, and the effect still runs to its end.
    if (!avatar)
        return;
    avatarImage->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarLarge, avatar->Id));
    avatarTitle->SetText(avatar->Title);
    avatarName->SetText(avatar->Name);
    rarityText->SetText(ToName(avatar->Rarity));
    rarityEffectText->SetText(ToName(avatar->Rarity));
    const bool isTop = IsLrUnitAvatar(avatar->Rarity);
    eyecatchTag->SetActive(isTop);
    eyecatchText->SetActive(isTop);
    rarityParticle->SetActive(isTop);
    rarityBaseImage->Setup(avatar->Rarity);
    rarityEffectBaseImage->Setup(avatar->Rarity);

    const auto member = Table<CharacterData>().FirstOrDefaultWithErrorLog(character.character_id);
    // An unknown member, or one with OgFlag, has no autograph. The picture and its mask are
    // switched together, and are loaded only when shown.
    const bool hasAutograph = member && !member->OgFlag;
    characterAutograph->SetActive(hasAutograph);
    characterAutographMask->SetActive(hasAutograph);
    if (hasAutograph) {
        characterAutograph->LoadAssetBundle(ResourcePaths::Format(PathType::CharacterAutograph, member->Id));
        characterAutographMask->LoadAssetBundle(ResourcePaths::Format(PathType::CharacterAutographRule, member->Id));
    }
    unitTypeIcon->Setup(static_cast<UnitType>(character.unit_type));
}

// Finds the one update in which the UI timeline reaches its end. With a duration of 3.0, a step
// from 2.98 to 3.0 starts the voice; at the next update the last time is already 3.0, which is not
// before the end, so the voice does not start again.
void CommonOpenUnitAvatarViewLayer::OnUpdate()
{
    const double time = openUiEffect->Time();
    const bool isChanged = lastUiEffectTime && *lastUiEffectTime != time;
    const bool wasBeforeEnd = lastUiEffectTime && *lastUiEffectTime < openUiEffect->Duration();
    lastUiEffectTime = time;
    if (isChanged && wasBeforeEnd && time >= openUiEffect->Duration() && openUnitAvatarDialogResponse)
        PlayVoice();
}

void CommonOpenUnitAvatarViewLayer::PlayVoice()
{
    const int avatarId = openUnitAvatarDialogResponse->UpdatedUnit()->character->avatar_id;
    // The namespace is needed: without it the name would mean this method and not the free
    // function.
    const int channel = Orvel::PlayVoice(VoicePlayType::OpenUnitAvatarEffect, avatarId);
    CoroutineRunner::Run(WaitForVoice(channel));
}

Routine CommonOpenUnitAvatarViewLayer::WaitForVoice(int channel)
{
    // Lifts the suppression that Open published before its request.
    Broker::Publish(GetStillSuppressMessage{{this, false}});
    manualLipSync->Play();
    const auto sound = ComponentLocator::Get<SoundManager>();
    // With AnyChannel the wait ends at once, so the opening is not held up by a voice that has no
    // channel of its own.
    co_await WaitWhile([&] { return channel != SoundManager::AnyChannel && sound->IsVoicePlaying(channel); });
    manualLipSync->Stop();

    // With no dialogs the buttons come now. Otherwise they wait for OnLayerResumeFrom to find the
    // queue empty.
    if (!EnqueueDialogs()) {
        Broker::Publish(CloseAllDialogMessage{});
        ShowTouchAreas();
        co_return;
    }
    backgroundEffect->SetTime(backgroundEffect->Duration());
    // The first dialog is taken from the queue only when the download of the items has finished.
    ComponentLocator::Get<DownloadSpotView>()->DownloadIfNeeded(openUnitAvatarDialogResponse->UpdatedItems(), this,
                                                                [this] { viewLayerQueue->Dequeue(); });
}

// Queues what the opening brought, in this order: converted costumes, new costumes, the upgrade
// notice, items with their conversions, then shops. An empty group adds nothing. The result tells
// WaitForVoice whether there is a dialog to wait for.
bool CommonOpenUnitAvatarViewLayer::EnqueueDialogs()
{
    const IOpenUnitAvatarResponse& response = *openUnitAvatarDialogResponse;
    if (!response.ConvertedCostumes().empty()) {
        const auto convert = New<CommonItemConvertDialogProperties>();
        convert->ConvertStyleResults = Select(
            response.ConvertedCostumes(), [](const auto& costume) { return costume->ToCommonStyleConvertContent(); });
        convert->SetDialogTitleLocalization(convertStyleDialogTitleLocalizationKey);
        convert->SetDialogBodyLocalization(convertStyleDialogBodyLocalizationKey);
        viewLayerQueue->Enqueue(ViewNames::CommonItemConvertDialog, convert);
    }
    for (const Ref<CostumePlayerCostume>& costume : response.PlayerCostumes()) {
        const auto style = New<CommonGetStyleDialogProperties>();
        style->SetMessageType(response.IsFirstGetAvatar() ? GetStyleMessageType::Default
                                                          : GetStyleMessageType::AlreadyGet);
        style->Costume = costume;
        viewLayerQueue->Enqueue(ViewNames::CommonGetStyleDialog, style);
    }
    // An id of -1 marks a newly opened unit, which has no earlier form to compare with. An id from
    // 0 up gets the notice.
    if (currentAvatarBeforeAvatarId >= 0) {
        const auto upgrade = New<UpgradeUnitAvatarNotificationProperties>();
        upgrade->SetBeforeAvatarId(currentAvatarBeforeAvatarId);
        upgrade->SetCurrentAvatarId(response.UpdatedUnit()->character->avatar_id);
        viewLayerQueue->Enqueue(ViewNames::CommonUpgradeUnitAvatarNotification, upgrade);
    }
    if (!response.UpdatedItems().empty()) {
        // Sorts by type from high to low, then by a flag that is false for eyecatch movies. False
        // sorts before true, so of two movies, one of them an eyecatch, that one comes first.
        // Items that are not movies all have true, so the flag does not move them.
        const auto items = OrderBy(response.UpdatedItems(), Descending(&ItemUpdatedItem::type),
                                   [](const auto& item) { return !IsEyecatchMovie(*item); });
        for (const Ref<View>& view : ItemDialogUtility::CreateViews(
                 items, getRewardDialogTitleLocalizationKey, getRewardDialogHeaderLocalizationKey,
                 response.ConvertedItems(), convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey, {}))
            viewLayerQueue->Enqueue(view);
    }
    for (const auto& shop : response.OpenSpecialMemberShopGroups()) {
        const auto properties = New<SpecialMemberShopProperties>();
        properties->SetSpecialMemberShopGroupId(shop->special_member_shop_group_id);
        viewLayerQueue->Enqueue(ViewNames::TownSpecialMemberShop, properties);
    }
    return viewLayerQueue->Any();
}

void CommonOpenUnitAvatarViewLayer::OnLayerResumeFrom(const std::string& /*viewName*/,
                                                      const Ref<Properties>& /*result*/)
{
    // More dialogs are to come, so the buttons stay hidden until the queue is empty.
    if (viewLayerQueue->Any())
        return;
    Broker::Publish(CloseAllDialogMessage{});
    ShowTouchAreas();
}

// Shows one button or the other, never both. With three avatars the queue holds 2 while the first
// is on screen, then 1, then 0, which gives next, next, close.
void CommonOpenUnitAvatarViewLayer::ShowTouchAreas()
{
    closeButton->SetActive(effectQueue.empty());
    nextButton->SetActive(!effectQueue.empty());
}

void CommonOpenUnitAvatarViewLayer::HideTouchAreas()
{
    closeButton->SetActive(false);
    nextButton->SetActive(false);
}

// Rewinds the two effects at once, since the next model may take time to load; they start again in
// OnAvatarLoaded, which rewinds the idle timeline itself.
void CommonOpenUnitAvatarViewLayer::Next()
{
    ResetEffect(open3DEffect);
    ResetEffect(openUiEffect);
    PlayNextEffect();
}

void CommonOpenUnitAvatarViewLayer::Close()
{
    // Gives back the global menu that InitializeOnce hid.
    Broker::Publish(GlobalMenuActiveMessage{true});
    PopView();
}

// Both PlayEffect and OnLayerExit call this. Clearing the handle keeps a model from going back to
// the pool twice.
void CommonOpenUnitAvatarViewLayer::ReturnAvatar()
{
    if (currentAvatar)
        currentAvatar->ReturnPool();
    currentAvatar = nullptr;
}

// Undoes InitializeOnce. The camera and the image let go of the texture before the layer drops its
// own reference, so neither is left using it.
void CommonOpenUnitAvatarViewLayer::OnLayerExit()
{
    renderCamera->targetTexture = nullptr;
    renderImage->SetTexture(nullptr);
    renderTexture = nullptr;
    if (const auto queue = ComponentLocator::GetOrNull<OpenUnitAvatar>())
        queue->IsPause = true;
    Broker::Publish(ResumeResultSuppressMessage{{this, false}});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    ReturnAvatar();
}

void CommonOpenUnitAvatarViewLayer::OnDestroy()
{
    ViewLayerOf::OnDestroy();
    // The effect was moved out of the layer, so it has to be destroyed by hand. The test covers an
    // effect that is already gone.
    if (open3DEffect)
        Destroy(open3DEffect->GetObject());
}

REGISTER_COMPONENT(CommonOpenUnitAvatarViewLayer);

} // namespace
} // namespace Orvel

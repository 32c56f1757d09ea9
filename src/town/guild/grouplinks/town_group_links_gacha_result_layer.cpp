/*
 * Plays the result of a guild lottery draw as a timeline and decides when its buttons come back.
 * The layer rests hidden until ShowGachaResultMessage arrives, then makes an icon for each reward
 * that has a slot and plays the reveal from the start. A draw made from the result goes through
 * OnGachaExecuted into the same PlayEffect, but starts partway in. Both runs finish in
 * ShowResultUI, reached through the last icon's callback, or at once when there are no icons.
 * isShowResult lasts from that message to Close, isEffectEnd tells a finished reveal from a
 * running one, and the layer's appear and resume handlers read both.
 */
#include "base/log.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "messages/timeline_messages.h"
#include "messages/town_broker.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entity_repository.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "stage/graphics/graphics_settings.h"
#include "town/guild/grouplinks/base_group_links_gacha_layer.h"
#include "town/guild/grouplinks/group_links_gacha_widgets.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/result/covered_reveal.h"
#include "town/lottery/result/gacha_result_icon.h"
#include "town/lottery/result/gacha_result_slots.h"
#include "town/lottery/result/reveal_texture.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_names.h"

#include <algorithm>
#include <array>

namespace Orvel::GroupLinksGacha {
namespace {

/// The draw: the reveal, drawn through the effect camera's texture, then each reward in its place, and the draw
/// buttons again.
class TownGroupLinksGachaResultLayer final : public BaseGroupLinksGachaLayer {
    static constexpr std::string_view PlayIconSeEventId = "PlayIconSe";
    static constexpr int IconSeChannel = 2;
    // The order matters: PlayIconSe picks the entry at the icon count minus one, so the first
    // entry serves one icon and the tenth serves ten.
    static constexpr std::array IconSeList{SeType::GachaIconCount1, SeType::GachaIconCount2, SeType::GachaIconCount3,
                                           SeType::GachaIconCount4, SeType::GachaIconCount5, SeType::GachaIconCount6,
                                           SeType::GachaIconCount7, SeType::GachaIconCount8, SeType::GachaIconCount9,
                                           SeType::GachaIconCount10};
    /// Where the reveal's 3D effect stands, out of the way of every other camera and of the other lottery's effect.
    static constexpr Vector3 FxPosition{0, -3600, 0};

    // Ends by putting the layer into its hidden resting state, so nothing shows until a result is
    // announced. The two town messages are subscribed only when there is a current TownBroker.
    void InitializeOnce() override
    {
        BaseGroupLinksGachaLayer::InitializeOnce();
        gachaButtonGroup->OnClickGacha().Subscribe(this,
                                                   [this](const ClickGachaMessage& press) { OnClickGacha(press); });
        closeButton->OnClickUp().Subscribe(this, [this] { Close(false); });
        if (TownBroker* town = TownBroker::Current()) {
            town->Receive<ShowGachaResultMessage>().Subscribe(this, [this] {
                // Raised in this layer's name, so this layer must lower it again: ShowResultUI
                // does so, or OnFinishResumeAnimationFrom when the group links effect view is
                // opened first.
                Broker::Publish(GetStillSuppressMessage{{this, true}});
                isShowResult = true;
                PlayEffect(false);
            });
            town->Receive<Lottery::RenderingGachaResultFxMessage>().Subscribe(
                this,
                [this](const Lottery::RenderingGachaResultFxMessage& message) { SetupCamera(message.EffectCamera); });
        }
        skipScreenButton->OnClickUp().Subscribe(this, [this] { SkipAll(); });
        OnCue(gachaResultTimeline, std::string(PlayIconSeEventId)).Subscribe(this, [this] { PlayIconSe(); });
        PlaceEffect();
        Refresh();
        HideUI();
    }

    /// Stands the reveal's 3D effect in the world, where the timeline still finds its parts by name.
    void PlaceEffect()
    {
        // Inactive parts are included because the timeline must also be able to reach parts that
        // are switched off at this moment.
        for (const Handle<Transform>& part : gachaResultFx->GetComponentsInChildren<Transform>(Inactive::Include))
            gachaResultTimeline->SetReference(part->ObjectName(), part->GetObject());
        // The effect becomes a sibling of this layer's parent. From then on it is outside the
        // layer's own hierarchy and does not go away with it, which is why OnDestroy destroys it
        // by hand.
        if (const Handle<Transform> screen = GetTransform()->Parent())
            gachaResultFx->GetTransform()->SetParent(screen->Parent(), Keep::World);
        gachaResultFx->GetTransform()->SetPosition(FxPosition);
    }

    void OnEnable() override
    {
        BaseGroupLinksGachaLayer::OnEnable();
        // Uncovered: the camera draws into the texture before this frame shows it.
        if (rawImage)
            revealTexture.Uncover(*rawImage, ReferenceResolution(), renderScale, maxTextureSize);
    }

    /// Under a screen that covers the result, or going: nothing shows the reveal meanwhile.
    void OnDisable() override
    {
        if (rawImage)
            revealTexture.Cover(*rawImage);
        BaseGroupLinksGachaLayer::OnDisable();
    }

    void OnDestroy() override
    {
        // This lifetime holds both the delayed tap release and the delayed ShowResultUI. It is
        // dropped first so that neither runs on a layer being torn down.
        tapBlock.DropAll();
        if (gachaResultFx)
            Destroy(gachaResultFx);
        BaseGroupLinksGachaLayer::OnDestroy();
    }

    // Also rewinds the timeline to zero, so a caller that wants another start time must set it
    // after this call, as PlayEffect does with SetEffectHalfWay.
    void HideUI()
    {
        HideWalletContents();
        gachaButtonGroup->SetActive(false);
        closeButtonRoot->SetActive(false);
        skipScreenButton->SetActive(false);
        gachaResultTimeline->GetObject()->SetActive(false);
        gachaResultTimeline->initialTime = 0;
        gachaResultTimeline->SetTime(0);
    }

    // Destroys the icons of the previous draw and marks the reveal as not finished. It has to run
    // before each new PlayEffect, which appends to gachaResultIcons and binds that list to the
    // slots.
    void Refresh()
    {
        for (const auto& icon : gachaResultIcons)
            if (icon)
                Destroy(icon->GetObject());
        gachaResultIcons.clear();
        isEffectEnd = false;
    }

    // Builds the icons, sets the start time, binds the slots and only then activates and plays the
    // timeline. With isEffectHalfWay the render texture is not taken, so a repeated draw runs
    // without the 3D burst.
    void PlayEffect(bool isEffectHalfWay)
    {
        isEffectEnd = false;
        const auto& rewards = GetProperties()->Rewards;
        // Each reward has a slot, so those beyond the last slot are left out.
        const size_t shown = std::min(rewards.size(), gachaResultIconPositions.size());
        if (rewards.size() > shown)
            LogError("A draw gave {} rewards; the result shows the first {}", rewards.size(), shown);
        // Only the last icon shown reports its finish. With 12 rewards and 10 slots, shown is 10
        // and the icon at index 9 gets the callback; rewards 11 and 12 get no icon.
        for (size_t i = 0; i < shown; ++i)
            CreateGachaResultIcon(rewards[i], i, i + 1 == shown);
        if (isEffectHalfWay) {
            HideUI();
            SetEffectHalfWay();
        } else {
            TakeRenderTexture();
            gachaResultTimeline->Stop();
            gachaResultTimeline->initialTime = 0;
            gachaResultTimeline->SetTime(0);
        }
        // Must follow the loop above, since it pairs the slots with the icons just created.
        Lottery::BindResultSlots(gachaResultTimeline, gachaResultIconPositions, gachaResultIcons);
        skipScreenButton->SetActive(true);
        gachaResultTimeline->GetObject()->SetActive(true);
        gachaResultTimeline->Play();
        // Taps are blocked for gachaExecuteTapBlockTime, so the press that started the draw cannot
        // run on into the skip button that has just appeared. The wait is in real time, so the
        // game's time scale does not stretch it.
        SetTapsBlocked(this, true);
        RunAfter(tapBlock, gachaExecuteTapBlockTime, [this] { SetTapsBlocked(this, false); }, TimeMode::Real);
        // With nothing drawn there is no icon to end the reveal: the final state comes at once.
        if (shown == 0)
            ShowResultUI();
    }

    /// A draw made from the result starts at the rewards: the opening is not played again.
    void SetEffectHalfWay()
    {
        // The start time and the current time are set as a pair here, as everywhere in this layer,
        // so that playing does not fall back to an earlier start.
        gachaResultTimeline->Stop();
        gachaResultTimeline->initialTime = halfWayEffectTime;
        gachaResultTimeline->SetTime(halfWayEffectTime);
    }

    // Expects index to be below the number of slots, which PlayEffect ensures through shown. The
    // icon is parented to its slot, and an icon that is not the last gets an empty callback.
    void CreateGachaResultIcon(const Ref<IGachaExecuteReward>& reward, size_t index, bool isLast)
    {
        const Handle<EngineObject> slot = gachaResultIconPositions[index];
        const auto icon = Instantiate(templateGachaResultIcon, slot->GetTransform());
        icon->GetObject()->SetActive(true);
        icon->Setup(reward, isLast ? std::function<void()>([this] { OnAnimationFinish(); }) : std::function<void()>{});
        gachaResultIcons.push_back(icon);
    }

    void TakeRenderTexture() { revealTexture.Take(*rawImage, ReferenceResolution(), renderScale, maxTextureSize); }

    void SetupCamera(const Handle<Camera>& camera) { revealTexture.SetCamera(camera); }

    /// The effect is put away with the texture.
    void ReleaseRenderTexture()
    {
        // Makes repeated calls harmless: ShowResultUI, Close and OnLayerExit each call this, and
        // after a repeated draw no texture was taken at all.
        if (!revealTexture.IsTaken())
            return;
        if (gachaResultFx)
            gachaResultFx->SetActive(false);
        revealTexture.Release(*rawImage);
    }

    /// The sound of as many rewards as are shown, one to ten.
    void PlayIconSe()
    {
        // Three icons give index 2, GachaIconCount3. The cap at the list's size keeps a layout
        // with more than ten slots on the last sound, and no icons means no sound.
        const size_t count = std::min(gachaResultIcons.size(), IconSeList.size());
        if (count > 0)
            PlaySe(IconSeList[count - 1], IconSeChannel);
    }

    void OnAnimationFinish()
    {
        // A finish reported after the final state is already up is ignored, so ShowResultUI does
        // not publish its messages or push the effect view a second time.
        if (isEffectEnd)
            return;
        RunAfter(tapBlock, 0, [this] { ShowResultUI(); });
    }

    void ShowResultUI()
    {
        // The burst has faded out under the rewards: nothing shows its texture until the next one plays.
        ReleaseRenderTexture();
        isEffectEnd = true;
        skipScreenButton->SetActive(false);
        gachaButtonGroup->SetActive(true);
        closeButtonRoot->SetActive(true);
        UpdateUI();
        TownBroker::PublishIfInTown(EnableIconInfoMessage{});
        for (const auto& icon : gachaResultIcons)
            if (icon)
                icon->EnableIconInfo();
        Broker::Publish(GlobalMenuActiveMessage{true});
        // When there is effect info to show, the suppression stays up while that view is open and
        // is lowered on the way back from it; otherwise it ends here.
        if (!EntityRepository::Get<GroupLinksEntity>()->GroupLinksEffectInfo.empty())
            Director().Push(ViewNames::TownGroupLinksEffect);
        else
            Broker::Publish(GetStillSuppressMessage{{this, false}});
    }

    // Moves the timeline and the icons to their end but does not set isEffectEnd. The buttons
    // still come back only through the last icon's callback and ShowResultUI.
    void SkipAll()
    {
        if (const auto sound = ComponentLocator::GetOrNull<SoundManager>())
            sound->StopSE(-1, 0.5f);
        const double end = gachaResultTimeline->Duration();
        gachaResultTimeline->initialTime = end;
        gachaResultTimeline->SetTime(end);
        for (const auto& icon : gachaResultIcons)
            if (icon)
                icon->SkipEffect();
    }

    void OnLayerAppear() override
    {
        // A finished result that appears again is put straight at its end. Because SkipAll also
        // moves initialTime, the Play that follows does not repeat the reveal.
        if (isEffectEnd && isShowResult) {
            SkipAll();
            gachaResultTimeline->Play();
        }
    }

    void OnLayerPause() override
    {
        BaseGroupLinksGachaLayer::OnLayerPause();
        coveredReveal.Cover(*gachaResultTimeline);
    }

    void OnLayerResume() override
    {
        BaseGroupLinksGachaLayer::OnLayerResume();
        // The flag is true only while a reveal is under way: a result is shown, its final state
        // has not come and there are icons. A closed or finished result passes false.
        coveredReveal.Uncover(*gachaResultTimeline, isShowResult && !isEffectEnd && !gachaResultIcons.empty());
    }

    void OnLayerExit() override
    {
        BaseGroupLinksGachaLayer::OnLayerExit();
        ReleaseRenderTexture();
    }

    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override
    {
        // Returning early also keeps the base class from handling the answer, and the two resets
        // stop a leftover answer from taking effect when a later result is shown.
        if (!isShowResult) {
            // Answers to this layer's questions count only while its result is shown.
            confirmAnswer = nullptr;
            isMaintenanceBoxClosed = false;
            return;
        }
        BaseGroupLinksGachaLayer::OnFinishResumeAnimationFrom(viewName, result);
        if (viewName == ViewNames::TownGroupLinksEffect)
            Broker::Publish(GetStillSuppressMessage{{this, false}});
    }

    void OnConsumptionConfirmed(const PopConsumptionConfirmProperties& answer) override
    {
        SetEnableSkipConfirmCheckBox(answer.EnableCheckBox());
    }

    void SetEnableSkipConfirmCheckBox(bool enableSkip)
    {
        // A ticked box stores the server's current time, not a plain flag. Unticking overwrites
        // whatever time was stored before.
        StoredSettings::SetString(SkipGachaResultConfirmTodayKey(),
                                  enableSkip ? ServerDateTime::Now().ToString("yyyy-MM-ddTHH:mm:ssK") : std::string());
    }

    void OnGachaExecuted() override
    {
        Broker::Publish(GlobalMenuActiveMessage{false});
        // The old icons must be gone before PlayEffect appends the new ones. Rewards is read
        // afresh from the properties there.
        Refresh();
        HideUI();
        PlayEffect(true);
    }

    // Clears the rewards and icons so that the next ShowGachaResultMessage starts from nothing.
    // isTopRefresh is passed on to the top layer: true makes it request the lottery list again,
    // false brings back the list it already has.
    void Close(bool isTopRefresh)
    {
        isShowResult = false;
        ReleaseRenderTexture();
        GetProperties()->Rewards.clear();
        Refresh();
        HideUI();
        TownBroker::PublishIfInTown(ShowGachaTopMessage{isTopRefresh});
    }

    // A lottery that has run out can no longer be drawn, so the top layer is asked for a new list.
    void OnOutOfTermError() override { Close(true); }

    void UpdateUI() override
    {
        UpdatePaymentModels(true);
        if (const auto model = SelectDetailModel())
            gachaButtonGroup->Setup(*model, GachaSceneType::Result);
    }

    // Timeline position, in seconds, at which a draw made from the result starts.
    double halfWayEffectTime = 1.61;
    Handle<RawImage> rawImage;
    float renderScale = 1;
    int maxTextureSize = GraphicsSettings::RenderTextureMaxSize;
    /// The depth bits of the texture.
    int depth = 24;
    double gachaExecuteTapBlockTime = 1;
    Handle<GroupLinksGachaButtonGroup> gachaButtonGroup;
    Handle<EngineObject> closeButtonRoot;
    Handle<CommonPushButton> skipScreenButton;
    Handle<CommonPushButton> closeButton;
    Handle<Lottery::GachaResultIcon> templateGachaResultIcon;
    // One slot per icon, in reward order; its size is the upper limit on the rewards shown.
    std::vector<Handle<EngineObject>> gachaResultIconPositions;
    Handle<TimelineDirector> gachaResultTimeline;
    /// The reveal's 3D effect, which announces its camera as it starts.
    Handle<EngineObject> gachaResultFx;
    FIELDS_WITH_BASE(BaseGroupLinksGachaLayer, halfWayEffectTime, rawImage, renderScale, maxTextureSize, depth,
                     gachaExecuteTapBlockTime, gachaButtonGroup, closeButtonRoot, skipScreenButton, closeButton,
                     templateGachaResultIcon, gachaResultIconPositions, gachaResultTimeline, gachaResultFx)

    std::vector<Handle<Lottery::GachaResultIcon>> gachaResultIcons;
    // Set by ShowResultUI and reset by Refresh and PlayEffect.
    bool isEffectEnd = false;
    bool isShowResult = false;
    Lifetime tapBlock;
    /// What the effect camera draws into, from the first full play of a result to its close.
    Lottery::RevealTexture revealTexture;
    Lottery::CoveredReveal coveredReveal;
};

REGISTER_COMPONENT(TownGroupLinksGachaResultLayer);

} // namespace
} // namespace Orvel::GroupLinksGacha

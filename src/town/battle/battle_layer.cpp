/*
 * Replays a battle whose outcome is already known, from its opening through its actions to its
 * result, and then leaves by the way that fits the kind of battle. InitializeOnce wires the
 * buttons and messages, builds a state machine and drops the result effects that will not be
 * needed. OnUpdate drives that machine, whose states call back into the public methods to move the
 * screen along. SetResult must settle on the same effect that ResultToShow kept, so the two
 * choices have to be changed together.
 */
#include "town/battle/battle_layer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/live_result/live_result_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/effects/music_title_effect.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/produce/produce_lesson.h"
#include "masterdata/tables/media/music.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "network/apis/player/produce.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_battle_info.h"
#include "network/models/gvg/gvg_site.h"
#include "stage/offscreen_rendering_camera.h"
#include "town/battle/battle_messages.h"
#include "town/battle/effects/opening_effects.h"
#include "town/battle/result/result_effect.h"
#include "town/battle/result/result_failed_tips_effect.h"
#include "town/battle/unfinished_replay.h"
#include "town/battle/widgets/speed_button.h"
#include "town/gvg/gvg_utility.h"
#include "ui/text/marquee_text.h"
#include "view/effects/fader.h"
#include "view/view_names.h"

namespace Orvel::Battle {
namespace {

/// So many thumbnails fit in a column without scrolling.
constexpr int ScrollAvatarThreshold = 6;

std::vector<ProduceStageBase::ItemInfo> StageDropItems(const Ref<IBattleResult>& result)
{
    // Boss and lesson responses both carry a stage, under different accessors. Any other result
    // leaves the row empty, which is logged and gives an empty list, so the success effect still
    // plays, without drops.
    Row<ProduceStageBase> stage;
    if (const auto boss = result.As<ProduceBossStartResponse>())
        stage = boss->Stage();
    else if (const auto lesson = result.As<ProduceLessonStageStartResponse>())
        stage = lesson->LessonStage();
    else
        LogError("The boss's result effect needs ProduceStageBase.ItemInfo.");
    return stage ? stage->DropItems() : std::vector<ProduceStageBase::ItemInfo>();
}

} // namespace

REGISTER_COMPONENT(BattleLayer);

void BattleLayer::InitializeOnce()
{
    BattleLayerBase::InitializeOnce();
    // This comes before the rest so that the war's flag and subscription stand before anything can
    // close the layer.
    if (Result()->GameMode() == GameMode::gvg)
        SubscribeGuildWar();
    Listen();
    // The machine has to exist before the steps below: Context() reads through fsm without a null
    // check, and both the choice of the result and the arranging of the screen call it.
    CreateMachine();
    KeepTheResultToShow();
    // The log tells the outcome from the start: the tip of a loss is on its way while the battle plays.
    if (!Context().IsUseCharacterIds() && !Context().IsWin())
        failedTipsEffect->Prepare(Result()->GameMode());

    // Holds back the rank-up notice under this layer's key; SetResult lifts it with the same key
    // once the result plays.
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    Broker::Publish(GlobalHeaderButtonsActiveMessage{false});
    if (IsPvp(Result()->GameMode()))
        Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
    ArrangeScreen();
    // Until it has been watched to its end, the next start takes it up again.
    UnfinishedReplay::Keep(*GetProperties());
}

void BattleLayer::SubscribeGuildWar()
{
    // With no battle or no venue, isOverTheWar stays false, and leaving the layer gives back all
    // the header buttons as after any other battle.
    const auto battle = EntityRepository::Get<GvgEntity>()->BattleInfo;
    if (!battle || !battle->Site)
        return;
    isOverTheWar = true;
    const int siteId = battle->Site->Id;
    // The close button then goes down to the map, telling it which venue changed hands.
    GvgUtility::CommonSubscribe(
        this, siteId,
        [this, siteId](const GvgUtility::AutoClose& closed) {
            if (!closed.IsUpdateOwner()) {
                // The optional is filled with an empty reference here, not reset. OnClickClose
                // tests the optional alone, so the close still goes down to the map, just with no
                // change of owner to tell.
                gvgMapResult = nullptr;
                return;
            }
            const auto result = New<GvgUtility::PopAutoCloseProperties>();
            result->SetUpdateOwnerSiteId(siteId);
            gvgMapResult = result;
        },
        false);
}

void BattleLayer::Listen()
{
    closeButton->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
    skipButton->OnClickUp().Subscribe(this, [this] { skipTapped.Publish(); });

    // These messages reach every listener, so the check keeps a layer that is hidden at the moment
    // from changing its buttons or its result.
    const auto isShown = [this] { return IsActiveInHierarchy(); };
    Broker::Receive<ShowBattleResultDropThumbnails>().Where(isShown).Subscribe(this,
                                                                               [this] { SetButton(true, false); });
    Broker::Receive<OpenLog>().Where(isShown).Subscribe(this, [this] { ShowResultParts(false); });
    Broker::Receive<CloseLog>().Where(isShown).Subscribe(this, [this] { ShowResultParts(true); });
}

Handle<ResultEffectBase> BattleLayer::ResultToShow() const
{
    // The outcome is tested before the kind of battle: a lost boss battle gets failedTipsEffect, a
    // won one bossSuccessEffect. With character ids the kind plays no part, and a loss shows
    // failedEffect, without tips.
    if (Context().IsUseCharacterIds())
        return Context().IsWin() ? successEffect : failedEffect;
    if (!Context().IsWin())
        return failedTipsEffect;
    return IsBossOrLesson() ? bossSuccessEffect : successEffect;
}

void BattleLayer::KeepTheResultToShow()
{
    // The log tells the outcome from the start, and so which result she will see: the others, with their figures,
    // confetti and texts, would be kept hidden for the whole battle.
    const Handle<ResultEffectBase> shown = ResultToShow();
    // Destroying an effect takes its whole object, and its handle must not be used afterwards.
    // That is why the methods that play a result may touch no effect but the one chosen here.
    for (const Handle<ResultEffectBase>& result : std::initializer_list<Handle<ResultEffectBase>>{
             successEffect, bossSuccessEffect, failedEffect, failedTipsEffect}) {
        if (result.Get() != shown.Get())
            Destroy(result->GetObject());
    }
    const auto isShown = [this] { return IsActiveInHierarchy(); };
    // The subscription waits until the others are gone, as the survivor is the one result whose
    // detail can be tapped.
    shown->OnDetailTapped().Where(isShown).Subscribe(this, [this] { OnClickResultDetail(); });
}

void BattleLayer::CreateMachine()
{
    const auto properties = GetProperties();
    const auto context = New<StateContext>(this, broker, battleSetting, properties->IsPlayerAttack());
    // Just these properties know the opponent's player and world; for other battles both ids keep
    // their defaults.
    if (const auto acrossWorlds = properties.As<PvpExBattleProperties>()) {
        context->EnemyPlayerId = acrossWorlds->EnemyPlayerId();
        context->EnemyWorldId = acrossWorlds->EnemyWorldId();
    }
    context->SetBattleResult(properties->BattleResult());
    context->Reward = properties->Reward();

    fsm = std::make_unique<StateMachine<StateContext>>(context);
    // The way is one-directional, start to action to result, with no transition back to an earlier
    // state.
    fsm->AddTransition<StartState, ActionState>(Constants::StateEventId::Action);
    fsm->AddTransition<ActionState, ResultState>(Constants::StateEventId::Result);
    fsm->SetStartState<StartState>();
}

void BattleLayer::ArrangeScreen()
{
    SetButton(false, false);
    // The list holds the forward avatars of both sides, so the right column's count is the total
    // less the player's. With 12 forward avatars, 5 of them the player's, the left column stays
    // fixed at 5 and the right one scrolls, as 7 is more than 6.
    const AvatarList forward = Where(Context().Avatars(), &Avatar::IsForward);
    const int playerCount = Count(forward, &Avatar::IsPlayer);
    leftAvatarScroll->SetEnabled(playerCount > ScrollAvatarThreshold);
    rightAvatarScroll->SetEnabled(Count(forward) - playerCount > ScrollAvatarThreshold);
    // Taps are blocked from the outset, until the filter is lifted through SetFilter(false).
    SetFilter(true);
    blockTouchInResult->SetActive(false);

    // A song id without a row gives no song, and the title panel is then hidden in a guild war
    // too.
    const auto song = Table<BattleMusicData>().FirstOrDefault(Result()->BattleResource()->battle_music_id);
    const bool showsSong = song && Result()->GameMode() == GameMode::gvg;
    musicInformation->SetActive(showsSong);
    if (showsSong)
        musicName->Set(song->Title);
}

void BattleLayer::OnEnable()
{
    BattleLayerBase::OnEnable();
    AnnounceActive(true);
}

void BattleLayer::OnDisable()
{
    BattleLayerBase::OnDisable();
    AnnounceActive(false);
}

void BattleLayer::AnnounceActive(bool isActive)
{
    // Two channels are used: the member broker is the one handed to the state context, so this
    // message stays among the battle's own listeners, while the static Broker reaches the whole
    // program.
    broker.Publish(BattleActive{isActive});
    Broker::Publish(OffscreenCameraKeepDisplayMessage{isActive});
}

void BattleLayer::OnUpdate()
{
    BattleLayerBase::OnUpdate();
    // The machine is missing until InitializeOnce has made it.
    if (fsm)
        fsm->Update();
}

void BattleLayer::OnLayerExit()
{
    BattleLayerBase::OnLayerExit();
    // The counterpart of Keep in InitializeOnce: once the layer has been left, the next start has
    // nothing to take up.
    UnfinishedReplay::Forget();
    // Over the war the header goes without its buttons, so just the menu and help buttons come
    // back there.
    if (isOverTheWar) {
        Broker::Publish(GlobalMenuButtonActiveMessage{true});
        Broker::Publish(GlobalHeaderHelpButtonActiveMessage{true});
    } else {
        Broker::Publish(GlobalHeaderButtonsActiveMessage{true});
    }
}

void BattleLayer::SetStart(const std::vector<int>& useCharacterIds)
{
    // Skill names or a cut-in still running would otherwise play on under the opening.
    ClearEffects();
    startEffect->Play(Result()->GameMode(), useCharacterIds);
}

void BattleLayer::SetMusicTitle(int musicId, const std::vector<int>& useCharacterIds)
{
    musicTitleEffect->Play(musicId, useCharacterIds);
}

bool BattleLayer::IsLoopingMusicTitleEffect() const
{
    return musicTitleEffect->IsLooping();
}

void BattleLayer::ReleaseLoopMusicTitle()
{
    musicTitleEffect->ReleaseLoop();
}

void BattleLayer::SetFilter(bool isEnable)
{
    filter->SetActive(isEnable);
    if (!isEnable)
        speedButton->Setup();
}

void BattleLayer::FadeOut()
{
    // Zero seconds covers the screen at once, whereas FadeIn uncovers it over fadeSeconds.
    fader->FadeOut(0);
}

void BattleLayer::FadeIn()
{
    fader->FadeIn(fadeSeconds);
}

bool BattleLayer::IsBossOrLesson() const
{
    return Result()->GameMode() == GameMode::boss || Result()->GameMode() == GameMode::lesson;
}

void BattleLayer::ShowButton()
{
    // Exactly one of the two flags is true, so a button is always up after this call.
    const bool isSkippable = IsBossOrLesson() || IsBattleForEncoreEvent(Result());
    SetButton(!isSkippable, isSkippable);
}

void BattleLayer::SetButton(bool isClose, bool isSkip)
{
    // Read before the base is switched, since afterwards it would tell the new state. The entrance
    // then plays when buttons appear from nothing, and not when close takes the place of skip, as
    // happens at the result.
    const bool wasShown = buttonBaseAnimation->IsActiveSelf();
    closeButtonRoot->SetActive(isClose);
    skipButtonRoot->SetActive(isSkip);
    buttonBaseAnimation->SetActive(isClose || isSkip);
    if ((isClose || isSkip) && !wasShown)
        buttonBaseAnimation->Restart();
}

void BattleLayer::SetResult(const VoiceCharacter& voiceCharacter)
{
    // An open avatar dialog would otherwise stand over the result.
    CloseAvatarDialog();
    if (Context().IsUseCharacterIds())
        PlayResultWithoutTips(voiceCharacter);
    else
        PlayResultWithTips(voiceCharacter);
    SetButton(true, false);
    blockTouchInResult->SetActive(true);
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    Broker::Publish(ShowBattleResult{Result()->GameMode(), Context().IsWin()});
}

void BattleLayer::PlayResultWithTips(const VoiceCharacter& voiceCharacter)
{
    const Ref<IBattleResult> result = Result();
    const GameMode mode = result->GameMode();
    const std::string deckName = result->BattleResource()->deck_name;
    const int center = result->RealtimeBattleResult()->PlayerCenterAvatarId(IsBattleForPvpEx(result));
    // The same order of tests as in ResultToShow, because the effects it did not pick are already
    // destroyed.
    if (!Context().IsWin()) {
        failedTipsEffect->Play(mode, voiceCharacter, center);
        showingResult = failedTipsEffect;
    } else if (IsBossOrLesson()) {
        bossSuccessEffect->Play(true, mode, voiceCharacter, deckName, center, GetProperties()->Reward(),
                                StageDropItems(result));
        showingResult = bossSuccessEffect;
    } else {
        successEffect->Play(true, mode, voiceCharacter, deckName, center, std::nullopt, 0, 0, "");
        showingResult = successEffect;
    }
}

void BattleLayer::PlayResultWithoutTips(const VoiceCharacter& voiceCharacter)
{
    const Ref<IBattleResult> result = Result();
    const bool isWin = Context().IsWin();
    const auto log = result->RealtimeBattleResult();
    // The log names its decks by attack and defence, so the player's own depends on which side
    // they fought.
    const auto ownDeck = Context().IsPlayerAttack ? log->attack_unit_deck : log->defense_unit_deck;
    // A loss, or a deck without forward units, leaves no leader, and the effect then gets avatar
    // id 0.
    const auto leader = isWin ? AtOrDefault(ownDeck->forward_units, 0) : nullptr;
    const Handle<ResultEffect> effect = isWin ? successEffect : failedEffect;
    effect->Play(isWin, result->GameMode(), voiceCharacter, result->BattleResource()->deck_name,
                 leader ? leader->avatar_id : 0, std::nullopt, 0, 0, resultTagLocalizationKey);
    showingResult = effect;
}

void BattleLayer::ShowResultParts(bool isShow)
{
    // Nothing is showing until SetResult has run, so opening the log during the fight changes
    // nothing here.
    if (!showingResult)
        return;
    showingResult->ChangeShow(isShow);
    blockTouchInResult->SetActive(isShow);
}

void BattleLayer::OnClickClose()
{
    // Two taps that land before the screen has gone close it once: a second way down would go on from where the
    // first one ends, past the map or the event's top.
    if (std::exchange(isClosed, true))
        return;
    // The tests run from the most specific way out to the general one. A raid needs both its
    // properties and its mode; raid properties under another mode fall through to the later cases.
    const auto raid = GetProperties().As<RaidBattleProperties>();
    if (IsBossOrLesson())
        Director().Replace(ViewNames::TownProduce);
    else if (raid && Result()->GameMode() == GameMode::raid)
        CloseRaid(*raid);
    else if (gvgMapResult)
        Director().PopTo(ViewNames::TownGvgMap, false, *gvgMapResult);
    else
        PopOwnView(New<PopBattleProperties>());
}

void BattleLayer::CloseRaid(const RaidBattleProperties& raid)
{
    // The result is filled before the way down is chosen, since either way carries it. A raid with
    // challenges remaining, or one that stays in the preparation room, closes just this view;
    // PopTo is tried for the others, and its failure falls back to the same.
    const auto result = New<PopRaidBattleProperties>();
    result->BattleResponse = raid.BattleResponse;
    result->OverrideLeftPlayerName = raid.OverrideLeftPlayerName();
    result->OverrideLeftPlayerProfile = raid.OverrideLeftPlayerProfile();
    result->RightPlayerName = raid.RightPlayerName();
    result->OverrideThumbnailInfo = raid.OverrideThumbnailInfo();
    // A replay taken up again on the next start stands over the home, with no event top beneath it to go down to.
    if (raid.HasRemainingChallengeCount() || raid.IsStayPreparationRoom ||
        !Director().PopTo(ViewNames::TownGameEventTop, false, result))
        PopOwnView(result);
}

void BattleLayer::OnClickResultDetail()
{
    const auto own = GetProperties();
    const auto detail = New<CommonLiveResultDetailProperties>();
    detail->SetBattleResult(own->BattleResult());
    // Keeps the player on the left: if they attacked, the defence is not on the left, and if they
    // defended, it is.
    detail->SetIsDefenseLeft(!own->IsPlayerAttack());
    detail->SetOverrideLeftPlayerName(own->OverrideLeftPlayerName());
    detail->SetOverrideLeftPlayerProfile(own->OverrideLeftPlayerProfile());
    detail->SetRightPlayerName(own->RightPlayerName());
    detail->SetRightPlayerProfile(own->RightPlayerProfile());
    detail->SetOverrideThumbnailInfo(own->OverrideThumbnailInfo());
    Director().Push(ViewNames::CommonLiveResultDetail, detail);
}

} // namespace Orvel::Battle

/*
 * Shows how fights and skipped challenges ended, and moves the unit columns in and out. The result
 * screen picks one of its effects by win or loss, plays it with the statistics of `ProduceEntity`
 * and keeps hold of it until the next fight kills it. The skip result first captures a blurred
 * picture of the screen and plays its effect only once that capture is done, so its work is split
 * between `Play` and `Show`.
 */
#include "town/produce/screen/result_displays.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/units/avatar.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "town/produce/produce_screen_messages.h"
#include "view/screen_transition.h"

namespace Orvel::Produce {
namespace {

constexpr float BlurFactor = 3;
constexpr Color BlurTint{0, 0, 0, 0.4f};

Battle::VoiceCharacter VoicesOf(const Deck& deck)
{
    Battle::VoiceCharacter voices{.CharacterId = EntityRepository::Get<DeckEntity>()->CenterCharacterId()};
    // The main unit comes first, then the sub units in deck order, and empty slots add nothing: a
    // main unit with three subs, one of them empty, gives three ids.
    for (const Ref<TeamUnit>& unit : Concat(std::vector{deck.MainUnit()}, deck.SubUnits())) {
        if (!unit->IsEmpty())
            voices.UseCharacterIds.push_back(UnitAvatar::AvatarIdToCharacterId(unit->AvatarId()));
    }
    return voices;
}

} // namespace

void ResultScreen::OnWake()
{
    Broker::Receive<StartProduce>().Subscribe(this, [this] { Clear(); });
}

void ResultScreen::Setup(bool isWin, GameMode gameMode, const Battle::VoiceCharacter& voiceCharacter,
                         const std::string& deckName, int avatarId,
                         const std::optional<Battle::ResultEffect::RewardRows>& rewardParameters)
{
    // The statistics are read at the moment of the call, so the entity must already hold the
    // figures that the result is to show.
    const Orvel::Statistics& statistics = *EntityRepository::Get<ProduceEntity>()->Statistics;
    Choose(isWin).Play(isWin, gameMode, voiceCharacter, deckName, avatarId, rewardParameters, statistics.WinRate,
                       statistics.BattleSeconds, {});
}

void ResultScreen::Setup(bool isWin, const std::optional<Battle::ResultEffect::RewardRows>& rewardParameters)
{
    const Orvel::Statistics& statistics = *EntityRepository::Get<ProduceEntity>()->Statistics;
    Choose(isWin).Play(statistics.WinRate, statistics.BattleSeconds, rewardParameters);
}

void ResultScreen::Clear()
{
    // No effect has been chosen before the first result, and the first fight's start comes here
    // all the same.
    if (viewEffect)
        viewEffect->Kill();
}

Battle::ResultEffect& ResultScreen::Choose(bool isWin)
{
    // The list needs an entry for a win and one for a loss, as the result is used without a check.
    // The choice is kept for `Clear`, which kills the effect chosen last.
    viewEffect = FindEquals(effectInfos, &EffectInfo::IsWin, isWin).Effect;
    return *viewEffect;
}

void SkipResult::OnWake()
{
    closeButtonRoot->SetActive(false);
    closeButton->OnClickUp().Subscribe(this, [this] { Close(); });
}

void SkipResult::Play(GameMode gameMode, Ref<ProduceReward> reward, Row<ProduceStageBase> stageBase)
{
    // A result still open is taken down first, or its blur would lose its only handle here and
    // stay on the screen.
    Close();
    const auto transitions = ComponentLocator::GetOrNull<CommonScreenTransition>();
    if (!transitions)
        return;
    screenTransition = transitions->CaptureBlurScreen(blurTransform, 0);
    screenTransition->GetComponent<ScreenBlur>()->SetFactorAndColor(BlurFactor, BlurTint);
    // The callback runs after `Play` has returned, so it holds its own copies of the mode, the
    // reward and the stage row.
    screenTransition->OnCaptured(this, [=, this] { Show(gameMode, reward, *stageBase); });
}

void SkipResult::Show(GameMode gameMode, const Ref<ProduceReward>& reward, const ProduceStageBase& stageBase)
{
    const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->GetDeck(gameMode);
    resultEffect->Play(true, gameMode, VoicesOf(*deck), deck->DeckName(), deck->MainUnit()->AvatarId(), reward,
                       stageBase.DropItems());
    // The button appears only now, so the player cannot close a result that has not started.
    closeButtonRoot->SetActive(true);
}

void SkipResult::Close()
{
    // The exchange clears the handle before the object goes, so closing again, or closing when
    // nothing is open as `Play` does, destroys nothing twice.
    if (const Handle<ScreenTransition> blur = std::exchange(screenTransition, nullptr))
        Destroy(blur->GetObject());
    resultEffect->Kill();
    closeButtonRoot->SetActive(false);
}

void AvatarThumbnailAnimation::In(bool isAnimation)
{
    // Without an animation the columns jump to the end state, as is needed when the screen is
    // redrawn in the middle of a fight.
    for (const Handle<TweenAnimation>& animation : animations)
        isAnimation ? animation->PlayForward() : animation->Complete();
}

void AvatarThumbnailAnimation::Out(bool isAnimation)
{
    // This mirrors `In`: the tweens run back to their start, or jump there.
    for (const Handle<TweenAnimation>& animation : animations)
        isAnimation ? animation->PlayBackwards() : animation->Rewind();
}

REGISTER_COMPONENT(ResultScreen);
REGISTER_COMPONENT(SkipResult);
REGISTER_COMPONENT(AvatarThumbnailAnimation);

} // namespace Orvel::Produce

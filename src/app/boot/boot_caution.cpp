/*
 * Shows the notice before the title and reports once that it has been read. OpenCaution starts the
 * tweens and the voice, then leaves StayUntilRead to wait; that routine and a tap on the screen
 * both end in OnCompleted, which silences the voice and runs the stored callback.
 */
#include "app/boot/boot_caution.h"

#include "app/boot/bootstrap_director.h"
#include "common/title_character.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tween_animation.h"
#include "sound/sound_manager_extensions.h"

namespace Orvel {
namespace {

constexpr float MinTweenSeconds = 0.5f;

} // namespace

void BootCaution::OnWake()
{
    screenButton->OnClick().Subscribe(this, [this] {
        if (isOpen)
            OnCompleted();
    });
    darkBgImage->SetActive(false);
    Broker::Receive<BootDarkBgActive>().Subscribe(
        this, [this](const BootDarkBgActive& message) { darkBgImage->SetActive(message.IsActive); });
}

void BootCaution::OpenCaution(std::function<void()> onFinished)
{
    finishCallback = std::move(onFinished);
    isOpen = true;
    notice->SetActive(true);

    // The longest tween counts, and never less than the minimum: tweens of 0.3 and 1.2 seconds
    // give 1.2, so StayUntilRead waits at least 4.2 seconds.
    float tweenSeconds = MinTweenSeconds;
    for (const Handle<TweenAnimation>& tweener : bootTweeners) {
        tweener->Restart();
        tweenSeconds = std::max(tweenSeconds, tweener->Duration());
    }

    TitleStart::StartCharacterId = TitleStart::PickCharacter();
    if (TitleStart::StartCharacterId != 0)
        PlayVoiceEarphones(ComponentLocator::Get<SoundManager>(), TitleStart::StartCharacterId);
    StartRoutine(StayUntilRead(tweenSeconds));
}

Routine BootCaution::StayUntilRead(float tweenSeconds)
{
    co_await WaitSeconds(tweenSeconds + CautionTimeSeconds);
    // Comes after the fixed wait, so a voice shorter than that does not close the notice early.
    co_await WaitWhile([] { return IsPlayingBuiltinVoice(ComponentLocator::Get<SoundManager>()); });
    OnCompleted();
}

void BootCaution::OnCompleted()
{
    StopBuiltinVoice(ComponentLocator::Get<SoundManager>());
    if (finishCallback)
        finishCallback();
}

REGISTER_COMPONENT(BootCaution);

} // namespace Orvel

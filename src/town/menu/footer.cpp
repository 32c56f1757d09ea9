/*
 * Animates the footer and keeps its tabs exclusive. A tapped FooterButton selects itself,
 * publishes that it was chosen and rocks its icon; SelectOneAtATime listens to this and deselects
 * the others. FooterAnimation builds its fades once, then replays them forwards or backwards.
 */
#include "town/menu/footer.h"

#include "base/containers/collections.h"
#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

namespace {

constexpr float SwingDegrees = 5;
constexpr float SettleSeconds = 0.4f;

template <class T>
void FadeInOneByOne(Owner owner, const Sequence& sequence, const std::vector<Handle<T>>& pieces, float seconds,
                    float delay)
{
    // Starts are staggered, not chained: with a delay of 0.03 the pieces begin at 0, 0.03 and 0.06
    // seconds, and their fades overlap when `seconds` is longer.
    float start = 0;
    for (const Handle<T>& piece : pieces) {
        piece->SetAlpha(0);
        sequence.Insert(start, Tweens::Fade(owner, piece, 1, seconds).From(0.0f).SetEase(Ease::Linear));
        start += delay;
    }
    // Kept alive and paused, since the same sequence is restarted and reversed later.
    sequence.SetAutoKill(false).Pause();
}

} // namespace

void FooterSelectedAnimation::Play()
{
    // The swing below never ends by itself, so the old one must be dropped before a new one
    // starts.
    Reset();
    Rock(shadowObject, -30, 1.3f);
    Rock(frontObject, -45, 1.6f);
}

void FooterSelectedAnimation::Rock(const Handle<RectTransform>& layer, float startDegrees, float swingSeconds)
{
    layer->SetLocalEulerAngles({0, 0, startDegrees});
    // Settles at 5 degrees first, then swings between 5 and -5 without end.
    Tweens::Rotate(&tweens, layer, {0, 0, SwingDegrees}, SettleSeconds).OnComplete([=, this] {
        Tweens::Rotate(&tweens, layer, {0, 0, -SwingDegrees}, swingSeconds)
            .SetEase(Ease::InOutQuad)
            .SetLoops(Tween::Endless, LoopType::Yoyo);
    });
}

void FooterButton::OnWake()
{
    MenuWiring::OnTap(this, button, [this] { OnSelected(true); });
}

bool FooterButton::IsSelected() const
{
    return onSelectedObj->IsActiveSelf();
}

void FooterButton::OnSelected(bool isSelected)
{
    onSelectedObj->SetActive(isSelected);
    offObj->SetActive(!isSelected);
    selectedAnimation->Reset();
    // Deselecting publishes nothing, so the tabs cannot set each other off in a loop.
    if (!isSelected)
        return;
    chosen.Publish({});
    selectedAnimation->Play();
}

void SelectOneAtATime(Owner owner, const std::vector<Handle<FooterButton>>& tabs)
{
    for (const Handle<FooterButton>& tab : tabs) {
        tab->OnChosen().Subscribe(owner, [tab, tabs] {
            for (const Handle<FooterButton>& other : tabs) {
                if (other != tab)
                    other->OnSelected(false);
            }
        });
    }
}

void FooterAnimation::InitializeIfNeeded()
{
    // Guards both callers, waking and playing, whichever comes first.
    if (std::exchange(isInitialized, true))
        return;
    const auto pictures =
        Select(loaders, [](const Handle<UITextureLoader>& loader) { return loader->TargetRawImage(); });
    seqBg = Sequence(this);
    FadeInOneByOne(this, seqBg, background, backgroundDuration, backgroundDelay);
    // Inserted from 0 again, so the pictures fade in alongside the background.
    FadeInOneByOne(this, seqBg, pictures, backgroundDuration, backgroundDelay);
    seqButton = Sequence(this);
    FadeInOneByOne(this, seqButton, tabs, buttonDuration, buttonDelay);
    footerButtons->SetInteractable(false);
}

void FooterAnimation::PlayInteractable()
{
    InitializeIfNeeded();
    seqBg.Restart();
    seqButton.Restart();
    MenuWiring::SetUsable(*footerButtons, true);
}

void FooterAnimation::PlayBackwards()
{
    InitializeIfNeeded();
    seqBg.PlayBackwards();
    seqButton.PlayBackwards();
    MenuWiring::SetUsable(*footerButtons, false);
}

REGISTER_COMPONENT(FooterSelectedAnimation);
REGISTER_COMPONENT(FooterButton);
REGISTER_COMPONENT(FooterAnimation);

} // namespace Orvel

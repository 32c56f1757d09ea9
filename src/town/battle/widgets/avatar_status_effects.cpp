/*
 * Shows the states of a unit in three ways: as glows, as a name that drifts past, and as a row of
 * icons. The glows and icons are given the whole current list each time and work out for
 * themselves what has to change, so that a repeated call does not disturb a rotation in progress.
 * The name is a single run that starts afresh with each call. All three stop when they are
 * disabled.
 */
#include "town/battle/widgets/avatar_status_effects.h"

#include "base/containers/collections.h"
#include "common/thumbnails/pictures.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "stage/effects/emission_switch.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel::Battle {

void AvatarStatusEffect::Play(const std::vector<Ref<AvatarStatus>>& statuses)
{
    using enum BattleUnitStateCategoryType;
    // Several states of one category light a single glow, and invalid ones are passed over before
    // their `UnitState` is read.
    const auto has = [&](BattleUnitStateCategoryType category) {
        return Any(statuses, [&](const Ref<AvatarStatus>& status) {
            return status->IsValid() && status->UnitState->Category == category;
        });
    };

    if (has(buff) && has(debuff)) {
        PlayBuffDebuffAnimation();
    } else {
        // The timer has to go first, or its next tick would flip the two glows set below.
        StopBuffDebuffAnimation();
        buffEffect->SetEnabled(has(buff));
        debuffEffect->SetEnabled(has(debuff));
    }
    specialEffect->SetEnabled(has(special));
    trustEffect->SetEnabled(has(trust));
}

void AvatarStatusEffect::Clear()
{
    // With no states every category is absent, so this ends the alternation and puts out all four
    // glows.
    Play({});
}

void AvatarStatusEffect::PlayBuffDebuffAnimation()
{
    // A refresh while both kinds last keeps the running timer, so the current turn is not cut
    // short.
    if (std::exchange(isAlternating, true))
        return;

    const auto show = [this](bool isBuff) {
        buffEffect->SetEnabled(isBuff);
        debuffEffect->SetEnabled(!isBuff);
    };
    show(true);
    // Each tick reverses what is showing: by default buffs for 3 seconds, debuffs for the next 3,
    // and so on.
    RunEvery(alternation, buffDebuffChangeSeconds, [this, show] { show(!buffEffect->IsEnabled()); });
}

void AvatarStatusEffect::StopBuffDebuffAnimation()
{
    alternation.DropAll();
    // Must be reset together with the timer. Left set, it would make the next start return before
    // creating one.
    isAlternating = false;
}

void AvatarStatusNameEffect::Play(Type type, std::string_view stateName)
{
    // Also brings the alpha to 0, from which the fade below starts.
    Stop();
    const ColorInfo colors = FindEquals(colorInfoList, &ColorInfo::type, type);
    nameText->SetText(stateName);
    nameText->SetColor(colors.nameColor);
    baseImage->SetColor(colors.baseColor);
    // The name travels from `-moveDistance` to 0 while it appears, rests there for `interval`, and
    // goes on to `+moveDistance` while it fades. Its height is kept.
    baseObject->SetAnchoredPosition({-moveDistance, baseObject->AnchoredPosition().y});

    sequence = Sequence(this)
                   .Append(Tweens::Fade(this, canvasGroup, 1, fadeDuration).SetEase(Ease::Linear))
                   .Join(Tweens::AnchoredMove(this, baseObject, Axis::Horizontal, 0, fadeDuration))
                   .AppendInterval(interval)
                   .Append(Tweens::Fade(this, canvasGroup, 0, fadeDuration).SetEase(Ease::Linear))
                   .Join(Tweens::AnchoredMove(this, baseObject, Axis::Horizontal, moveDistance, fadeDuration));
}

void AvatarStatusNameEffect::Stop()
{
    sequence.Kill();
    canvasGroup->SetAlpha(0);
}

void AvatarStatusThumbnailList::Setup(std::vector<int> resourceIds)
{
    ids = std::move(resourceIds);
    // Everything fits on one page, so paging ends. Otherwise paging that already runs goes on
    // undisturbed, and the new ids fill the current page.
    if (ids.size() <= thumbnails.size()) {
        Stop();
        currentIndex = 0;
    } else if (!sequence.IsActive()) {
        StartPaging();
    }
    FillPage();
}

void AvatarStatusThumbnailList::Stop()
{
    sequence.Kill();
    // Paging may have been cut off in the middle of a fade.
    canvasGroup->SetAlpha(1);
}

void AvatarStatusThumbnailList::FillPage()
{
    // Wraps after the last page, and also when a new list is shorter than the old. With 3 slots
    // and 5 ids the pages start at 0 and 3; the next start, 6, becomes 0.
    if (currentIndex >= Count(ids))
        currentIndex = 0;

    int index = currentIndex;
    for (const Handle<UITextureLoader>& slot : thumbnails) {
        // Slots beyond the last id are hidden, which for an empty list means the whole row.
        slot->SetActive(index < Count(ids));
        if (index < Count(ids))
            LoadIfChanged(slot, ResourcePaths::Format(PathType::StatusEffectThumbnail, ids[index]));
        ++index;
    }
}

void AvatarStatusThumbnailList::StartPaging()
{
    // The ratios must add up to 1 for a page to last `changeDuration`. By default its 2 seconds
    // are 0.4 appearing, 1.4 staying and 0.2 going.
    sequence =
        Sequence(this)
            .Append(Tweens::Fade(this, canvasGroup, 1, changeDuration * fadeInRatio).From(0.0f).SetEase(Ease::Linear))
            .AppendInterval(changeDuration * fadeWaitRatio)
            .Append(Tweens::Fade(this, canvasGroup, 0, changeDuration * fadeOutRatio).SetEase(Ease::Linear))
            .AppendCallback([this] {
                // The page is changed while the row is fully transparent, so the swap is not seen.
                currentIndex += Count(thumbnails);
                FillPage();
            });
    sequence.SetLoops(Tween::Endless);
}

REGISTER_COMPONENT(AvatarStatusEffect);
REGISTER_COMPONENT(AvatarStatusNameEffect);
REGISTER_COMPONENT(AvatarStatusThumbnailList);

} // namespace Orvel::Battle

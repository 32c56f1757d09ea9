/*
 * Dresses one result icon for its reward, and later adds the marks that say more about it. Setup
 * picks shape and rarity looks, hides every extra mark and subscribes to the message that calls
 * EnableIconInfo. The icon's timeline is polled for its end, which works the same whether it was
 * played there or SkipEffect put it there. The subscription, the poll and the delayed animation
 * all hang on one lifetime, which the next Setup drops.
 */
#include "town/lottery/result/gacha_result_icon.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/tween_animation.h"
#include "messages/town_broker.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/result/gacha_result_icon_setting.h"
#include "ui/effects/ui_gradient.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Lottery {

bool GachaResultIcon::IsHexagon(ItemType type)
{
    return type == ItemType::memoria || type == ItemType::memoria_fragment || type == ItemType::avatar_fragment ||
           type == ItemType::sub_unit_memoria_fragment;
}

void GachaResultIcon::Setup(Ref<IGachaExecuteReward> reward, std::function<void()> finish)
{
    // Drops the listeners of the previous reward, so that an icon set up again does not report or
    // react twice.
    setup.DropAll();
    gotReward = std::move(reward);
    onFinish = std::move(finish);
    // Normal is the only effect type that goes without the high rarity layer; unknown types get
    // it, in line with the switch below.
    const bool isUnderSr = gotReward->EffectType() == GachaAppealEffectType::normal;
    const auto item = gotReward->Item();

    const bool isHexagon = IsHexagon(item->Type());
    SetShapeSprite(isHexagon ? gachaResultIconSetting->IconeffectHexagon() : gachaResultIconSetting->IconeffectSquare(),
                   isUnderSr);
    SetCoveredIconImage(isHexagon ? gachaResultIconSetting->CoverediconHexagon()
                                  : gachaResultIconSetting->CoverediconSquare());

    gotItemTypeThumbnail->Setup(item->Type(), item->Id(), item->Quantity(), false);
    // A reward with quantity zero has no tooltip of its own; EnableIconInfo gives the tooltip to
    // the converted item in that case.
    gotItemTypeThumbnail->SetEnableTooltip(item->Quantity() > 0);

    // An effect the client does not know looks like the rarest.
    switch (gotReward->EffectType()) {
    case GachaAppealEffectType::normal: break;
    case GachaAppealEffectType::rare:
        SetRarityLook(gachaResultIconSetting->SsrRarityTriangle(), gachaResultIconSetting->SsrColor(),
                      gachaResultIconSetting->SsrColorOverLifetime());
        break;
    default:
        SetRarityLook(gachaResultIconSetting->UrRarityTriangle(), gachaResultIconSetting->UrColor(),
                      gachaResultIconSetting->UrColorOverLifetime());
        break;
    }

    // These are the parts that EnableIconInfo may switch on, so an icon that is reused shows none
    // of the last reward's marks.
    for (const Handle<EngineObject>& hidden :
         {effBackLight, specialAnimation->GetObject(), bonusPointAnimation->GetObject(), gachaPointObject,
          luckyInfoImage->GetObject(), conversionItemTypeThumbnail->GetObject()})
        hidden->SetActive(false);

    if (TownBroker* town = TownBroker::Current())
        town->Receive<EnableIconInfoMessage>().Subscribe(setup, [this] { EnableIconInfo(); });
    // Without a callback there is nothing to report, so no check per frame is started.
    if (onFinish)
        WatchTimeline();
}

void GachaResultIcon::SetShapeSprite(const Ref<Sprite>& shape, bool isUnderSr)
{
    for (const Handle<Image>& image : {effBackLightColorAdditiveImage, effBackLightColorAdditiveWhiteImage,
                                       effIconColorAdditiveImage, effIconColorAdditiveWhite})
        image->SetSprite(shape);
    colorAdditiveHighRarity->SetActive(!isUnderSr);
    if (!isUnderSr)
        effIconColorAdditiveHighRarityImage->SetSprite(shape);
}

void GachaResultIcon::SetRarityLook(const Ref<Sprite>& triangle, const ColorGradient& color,
                                    const ColorGradient& lifetime)
{
    SetRarityTriangleImage(triangle);
    // Only the two ends of the colour gradient are used here, whereas the particles below take
    // their lifetime gradient whole.
    for (const Handle<UIGradient>& gradient : {effBackLightColorAdditiveUIGradient, effIconColorAdditiveUIGradient})
        gradient->SetColors(color.Evaluate(0), color.Evaluate(1));
    for (const Handle<ParticleEmitter>& particles : {effFlash, burstIn, burstOut})
        particles->colorOverLifetime = lifetime;
}

void GachaResultIcon::SetCoveredIconImage(Ref<Sprite> sprite)
{
    effIconRarityCoverGlowIconImage->SetSprite(std::move(sprite));
}

void GachaResultIcon::SetRarityTriangleImage(Ref<Sprite> sprite)
{
    rarityTriangle->SetSprite(std::move(sprite));
}

void GachaResultIcon::WatchTimeline()
{
    // Starting from the present time means that a timeline already resting at its end is not taken
    // for one that has just arrived.
    lastTime = iconTimeline->Time();
    // Watched each frame, as the timeline may be stood at its end rather than played there.
    RunEvery(setup, 0, [this] {
        const double time = iconTimeline->Time();
        const bool changed = time != lastTime;
        lastTime = time;
        // The change of time makes this run once per arrival. With a duration of 1.5, going from
        // 1.4 to 1.5 calls onFinish, and staying at 1.5 does not. Moving back and reaching the end
        // again calls it again.
        if (changed && time >= iconTimeline->Duration() && onFinish)
            onFinish();
    });
}

void GachaResultIcon::SkipEffect()
{
    const double end = iconTimeline->Duration();
    // SetTime moves the timeline now, while the initial time makes a later Play begin at the end
    // too. The watch sees the jump as a change of time, so a skipped icon still calls onFinish.
    iconTimeline->initialTime = end;
    iconTimeline->SetTime(end);
}

void GachaResultIcon::EnableIconInfo()
{
    // This method is public and may be called before Setup has given the icon a reward.
    if (!gotReward)
        return;
    effBackLight->SetActive(gotReward->EffectType() != GachaAppealEffectType::normal);

    const bool isSpecial = gotReward->IsSpecial();
    const int chestPoints = gotReward->TreasureChestPoint();
    const int fragmentPoints = gotReward->FragmentRewardPoint();
    // Each mark is switched both on and off from the reward, so calling this again gives the same
    // set of marks.
    specialAnimation->GetObject()->SetActive(isSpecial);
    gachaPointObject->SetActive(chestPoints > 0);
    if (chestPoints > 0)
        gachaPointText->Format(chestPoints);
    bonusPointAnimation->GetObject()->SetActive(fragmentPoints > 0);
    if (fragmentPoints > 0)
        bonusPointText->Format(fragmentPoints);
    // If the special animation lasts 0.5 seconds, the points animation restarts 0.5 seconds later,
    // and without a special mark it restarts at once. The delay belongs to the setup lifetime, so
    // a new Setup drops it before it can animate another reward's points.
    if (isSpecial)
        specialAnimation->Restart();
    // The points follow the special mark when both are shown.
    if (fragmentPoints > 0 && isSpecial)
        RunAfter(setup, specialAnimation->Duration(), [this] { bonusPointAnimation->Restart(); }, TimeMode::Real);
    else if (fragmentPoints > 0)
        bonusPointAnimation->Restart();

    const auto lucky = gotReward->LuckyBuff();
    // A reward may have no buff at all, so the pointer is tested before it is asked.
    const bool isLucky = lucky && lucky->IsLucky();
    luckyInfoImage->GetObject()->SetActive(isLucky);
    if (isLucky) {
        luckyInfoImage->SetSprite(
            gachaResultLuckyInfoSetting->GetLuckyImage(static_cast<float>(lucky->Magnification())));
        // A multiplier that has no badge draws nothing rather than a blank.
        luckyInfoImage->SetEnabled(luckyInfoImage->GetSprite() != nullptr);
    }

    // A duplicate that was converted shows what it became over it.
    const auto conversion = gotReward->ConversionItem();
    // A conversion with a quantity below one counts as none, and the thumbnail stays hidden as
    // Setup left it.
    if (!conversion || conversion->Quantity() < 1)
        return;
    conversionItemTypeThumbnail->GetObject()->SetActive(true);
    conversionItemTypeThumbnail->Setup(conversion->Type(), conversion->Id(), conversion->Quantity(), true);
    // The two thumbnails lie over each other, so just one may answer the pointer. With 0 of the
    // reward left and 50 of the converted item, the conversion takes the touches and the tooltip;
    // with 1 of the reward left, touches pass through to the reward's own thumbnail.
    const bool isOnlyConversion = gotReward->Item()->Quantity() < 1;
    conversionItemTypeThumbnailCanvasGroup->SetBlocksRaycasts(isOnlyConversion);
    conversionItemTypeThumbnail->SetEnableTooltip(isOnlyConversion);
    // Both animations restart in the same call, so the two thumbnails stay in step.
    conversionItemTypeThumbnailAnimation->Restart();
    gotItemTypeThumbnailAnimation->Restart();
}

REGISTER_COMPONENT(GachaResultIcon);

} // namespace Orvel::Lottery

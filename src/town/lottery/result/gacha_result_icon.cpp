#include "town/lottery/result/gacha_result_icon.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/tween_animation.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Lottery {

bool GachaResultIcon::IsHexagon(ItemType type)
{
    return type == ItemType::memoria || type == ItemType::memoria_fragment || type == ItemType::avatar_fragment ||
           type == ItemType::sub_unit_memoria_fragment;
}

void GachaResultIcon::OnWake()
{
    revealAnimation->OnComplete().Subscribe(this, [this] { Finish(); });
}

void GachaResultIcon::Setup(Ref<IGachaExecuteReward> shown, std::function<void()> finish, double revealDelay)
{
    reward = std::move(shown);
    onFinish = std::move(finish);
    isFinished = false;
    const auto item = reward->Item();
    thumbnail->Setup(item->Type(), item->Id(), item->Quantity());
    const bool isHexagon = IsHexagon(item->Type());
    hexagonFrame->SetActive(isHexagon);
    squareFrame->SetActive(!isHexagon);
    // An effect the client does not know looks like the rarest.
    const GachaAppealEffectType effect = reward->EffectType();
    rareLook->SetActive(effect == GachaAppealEffectType::rare);
    epicLook->SetActive(effect != GachaAppealEffectType::normal && effect != GachaAppealEffectType::rare);
    for (const auto& hidden :
         {backLight, specialMark, luckyBadge, treasureChestPointRoot, fragmentPointRoot, conversionRoot})
        hidden->SetActive(false);
    revealAnimation->SetActive(false);
    pendingReveal.Dispose();
    pendingReveal = RunAfter(this, revealDelay, [this] { StartReveal(); });
}

void GachaResultIcon::StartReveal()
{
    revealAnimation->SetActive(true);
    revealAnimation->Restart();
}

void GachaResultIcon::SkipEffect()
{
    if (isFinished)
        return;
    pendingReveal.Dispose();
    revealAnimation->SetActive(true);
    revealAnimation->Complete();
}

void GachaResultIcon::Finish()
{
    if (isFinished)
        return;
    isFinished = true;
    if (onFinish)
        std::exchange(onFinish, {})();
}

void GachaResultIcon::EnableIconInfo()
{
    if (!reward)
        return;
    backLight->SetActive(reward->EffectType() != GachaAppealEffectType::normal);
    specialMark->SetActive(reward->IsSpecial());
    treasureChestPointRoot->SetActive(reward->TreasureChestPoint() > 0);
    if (reward->TreasureChestPoint() > 0)
        treasureChestPointText->Set(reward->TreasureChestPoint());
    fragmentPointRoot->SetActive(reward->FragmentRewardPoint() > 0);
    if (reward->FragmentRewardPoint() > 0)
        fragmentPointText->Set(reward->FragmentRewardPoint());
    const auto lucky = reward->LuckyBuff();
    luckyBadge->SetActive(lucky && lucky->IsLucky());
    if (lucky && lucky->IsLucky())
        luckyText->Set(lucky->Magnification());
    // A duplicate that was converted shows what it became in its place.
    const auto conversion = reward->ConversionItem();
    const bool isConverted = conversion && conversion->Quantity() > 0;
    conversionRoot->SetActive(isConverted);
    if (isConverted)
        conversionThumbnail->Setup(conversion->Type(), conversion->Id(), conversion->Quantity());
}

REGISTER_COMPONENT(GachaResultIcon);

} // namespace Orvel::Lottery

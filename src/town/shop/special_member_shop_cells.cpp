/*
 * Draws one article of the special member shop in the scroll grid, with a thumbnail for each thing
 * it gives. Setup stores the model, then fills the stage, name, rewards, price and covers from it.
 * The helper methods read the stored model, so none of them may run before it is set. Afterwards
 * the cell changes only through another Setup, except for the price, which is also redrawn on
 * player updates.
 */
#include "town/shop/special_member_shop_cells.h"

#include "base/log.h"
#include "base/text/format.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/price_widget.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "messages/player_messages.h"
#include "town/shop/special_member_shop_models.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::SpecialMemberShop {

/// One of the things that an article gives. Taps are left to the article.
class SpecialMemberShopRewardThumbnail final : public Component {
public:
    void Setup(const SpecialMemberShopRewardModel& reward)
    {
        itemThumbnail->Setup(reward.Item->ItemType(), reward.Item->id, reward.Item->quantity);
        itemThumbnail->SetEnableTooltip(false);
        bonusMark->SetActive(reward.IsBonus);
    }

private:
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<EngineObject> bonusMark;
    FIELDS(itemThumbnail, bonusMark)
};

void SpecialMemberShopCell::OnWake()
{
    cellButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    // A player update can arrive before the first Setup, while model is still null, and
    // UpdatePrice dereferences it.
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] {
        if (model)
            UpdatePrice();
    });
}

void SpecialMemberShopCell::Setup(const Ref<SpecialMemberShopArticleModel>& article)
{
    model = article;
    SetupStage();
    nameText->SetText(article->Name());

    // The pool is made on the first Setup only, and later calls take their thumbnails from the
    // same one.
    if (!rewardThumbnailPool)
        rewardThumbnailPool.emplace(rewardThumbnail);
    // The thumbnails of the article shown before go back first, or they would stay beside the new
    // ones.
    rewardThumbnailPool->ReturnAll();
    for (const SpecialMemberShopRewardModel& reward : article->Rewards())
        rewardThumbnailPool->Get<SpecialMemberShopRewardThumbnail>()->Setup(reward);

    UpdatePrice();
    soldOutCover->SetActive(article->IsSoldOut());
    lockCover->SetActive(article->IsLock());
    if (article->IsLock())
        lockText->SetText(LockText());
}

void SpecialMemberShopCell::SetupStage()
{
    stageRoot->SetActive(model->HasStage());
    if (!model->HasStage())
        return;
    stageText->Set(model->Stage());
    const StageSetting* setting = nullptr;
    // The loop runs to its end, so of two settings for one stage the later wins.
    for (const StageSetting& candidate : stageSettings) {
        if (candidate.stageNumber == model->Stage())
            setting = &candidate;
    }
    if (!setting) {
        LogError("Stage [{0}] is not set up", model->Stage());
        return;
    }
    // The style is copied, changed and set back, which leaves its other values as they were.
    ShapeStyle gradient = stageGradient->Style();
    gradient.fill = setting->gradientStart;
    gradient.fillEnd = setting->gradientEnd;
    stageGradient->SetStyle(gradient);
    ShapeStyle panel = decoration->Style();
    panel.borderColor = setting->decorationColor;
    decoration->SetStyle(panel);
}

// Both reasons can hold at once and then take a line each. A stage 3 article held back by the
// stage rule names stage 2.
std::string SpecialMemberShopCell::LockText() const
{
    std::vector<std::string> lines;
    if (model->IsRequiredPurchaseOfPreviousStage())
        lines.push_back(LocalizationText::Format(stageConditionLocalization, model->Stage() - 1));
    if (model->IsBeforeStartAt())
        lines.push_back(LocalizationText::Format(startTimeConditionLocalization, model->StartAt()));
    return Join(lines, "\n");
}

void SpecialMemberShopCell::UpdatePrice()
{
    price->Setup(*model->PaymentItem(), 1);
}

REGISTER_COMPONENT(SpecialMemberShopRewardThumbnail);
REGISTER_COMPONENT(SpecialMemberShopCell);

} // namespace Orvel::SpecialMemberShop

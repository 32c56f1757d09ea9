/*
 * Declares the grid cell that shows one article of the special member shop, and the stage colours
 * it chooses from. The cell gets its article through Setup, which may be called again with another
 * one.
 */
#pragma once

#include "base/colour.h"
#include "core/objects/component_pool.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonPushButton;
class Price;
class Shape;
class Text;
class UILocalizationText;

namespace SpecialMemberShop {

class SpecialMemberShopArticleModel;
class SpecialMemberShopRewardThumbnail;

/// The colours that mark the articles of one stage.
struct StageSetting {
    // Compared with the article's stage. Articles of stage 0 or below have no stage to show and
    // are not looked up, so an entry for 0 has no effect.
    int stageNumber = 0;
    Color gradientStart;
    Color gradientEnd;
    Color decorationColor;
    FIELDS(stageNumber, gradientStart, gradientEnd, decorationColor)
};

/// An article: its stage, what it gives, its price, and why it cannot be bought yet.
class SpecialMemberShopCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<SpecialMemberShopArticleModel>& article);

    void OnWake() override;

private:
    void SetupStage();
    void UpdatePrice();
    std::string LockText() const;

    Handle<CommonPushButton> cellButton;
    Handle<EngineObject> stageRoot;
    Handle<UILocalizationText> stageText;
    Handle<Shape> stageGradient;
    Handle<Shape> decoration;
    Handle<Text> nameText;
    Handle<SpecialMemberShopRewardThumbnail> rewardThumbnail;
    Handle<Price> price;
    Handle<EngineObject> soldOutCover;
    Handle<EngineObject> lockCover;
    Handle<Text> lockText;
    std::vector<StageSetting> stageSettings;
    // Formatted with the number of the stage before the article's own.
    std::string stageConditionLocalization = "SpecialMemberShopCell-StageCondition";
    // Formatted with the article's start time.
    std::string startTimeConditionLocalization = "SpecialMemberShopCell-StartTimeCondition";
    FIELDS(cellButton, stageRoot, stageText, stageGradient, decoration, nameText, rewardThumbnail, price, soldOutCover,
           lockCover, lockText, stageSettings, stageConditionLocalization, startTimeConditionLocalization)

    std::optional<ComponentPool> rewardThumbnailPool;
    // Null until the first Setup, so a handler that can run earlier has to check it.
    Ref<SpecialMemberShopArticleModel> model;
};

} // namespace SpecialMemberShop
} // namespace Orvel

#pragma once

#include "masterdata/events/raid_type.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonPushButton;
class GameEventBattleScore;
class GameEventQuestChallengeLevels;
class IQuestListCellModel;
class StageListCellModel;
class Text;
class UILocalizationText;
class UITextureLoader;

/// One quest of an event's list: its banner, difficulty, recommended power, grade and featured reward. A tap on the
/// quest is the cell's tap; one on a locked stage is its action `LockAction`.
class GameEventQuestListCell final : public InfiniteGridCell {
public:
    static constexpr std::string_view LockAction = "lock";

    void Setup(const Ref<IQuestListCellModel>& value, RaidType type, int promotionLevel);

    void OnWake() override;

private:
    /// An area's quest is also locked once its area has closed.
    static bool IsShownLocked(const StageListCellModel& stage);

    void OpenInformation() const;

    Handle<Text> questName;
    Handle<UITextureLoader> questBannerImage;
    Handle<UILocalizationText> recommendedBattlePointText;
    Handle<GameEventQuestChallengeLevels> challengeLevels;
    Handle<CommonPushButton> questButton;
    Handle<CommonPushButton> detailButton;
    Handle<CommonPushButton> lockButton;
    Handle<EngineObject> clearTag;
    Handle<EngineObject> detailOverlay;
    Handle<CommonItemTypeThumbnail> featureRewardItemTypeThumbnail;
    Handle<Text> featureRewardQuantityText;
    Handle<GameEventBattleScore> battleScore;
    Handle<Text> description;
    Handle<EngineObject> maxEventPointRoot;
    Handle<UILocalizationText> maxEventPointText;
    Handle<EngineObject> recruitingTag;
    Handle<EngineObject> specialRuleTag;
    FIELDS(questName, questBannerImage, recommendedBattlePointText, challengeLevels, questButton, detailButton,
           lockButton, clearTag, detailOverlay, featureRewardItemTypeThumbnail, featureRewardQuantityText, battleScore,
           description, maxEventPointRoot, maxEventPointText, recruitingTag, specialRuleTag)

    Ref<IQuestListCellModel> model;
    RaidType raidType{};
    bool isOverkillableQuest = false;
};

} // namespace Orvel

#pragma once

#include "masterdata/produce/produce_lesson.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class AvatarThumbnail;
class CanvasGroup;
class ColorAmount;
class CommonItemTypeThumbnail;
class CommonLock;
class CommonPushButton;
class ProfileThumbnail;
class Text;
class TweenAnimation;
class UILocalizationText;
struct FriendFriend;

namespace Produce {

class DropItemStrip;

/// A stage's row: its leading opponent, its drops, its lock, and the strongest friend who has got just that far. Its
/// challenge, skip and friend buttons, and a normal stage's select button, report their actions to the list.
class StageCellBase : public InfiniteGridCell {
public:
    static constexpr std::string_view ChallengeAction = "challenge";
    static constexpr std::string_view SkipAction = "skip";
    static constexpr std::string_view FriendAction = "friend";
    static constexpr std::string_view SelectAction = "select";

    int StageNumber() const { return stageBase->StageNumber(); }
    /// Only a cleared stage can be skipped.
    void SetChallengeButton(bool isEnableSkip);

    void OnWake() override;

protected:
    virtual int StageId() const = 0;
    virtual std::string StageName() const = 0;
    virtual void SetCommonLock();

    void Refresh(Row<ProduceStageBase> stage, bool isEnableSkip, const Ref<FriendFriend>& strongestFriend);

    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<CommonPushButton> avatarThumbnailButton;
    Handle<UILocalizationText> lvText, stageNumberText;
    Handle<Text> stageTitleText;
    Handle<DropItemStrip> drops;
    Handle<CommonPushButton> challengeButton, skipButton;
    Handle<EngineObject> lockObjectRoot;
    Handle<CommonLock> commonLock;
    Handle<ColorAmount> colorAmount;
    Handle<EngineObject> friendRoot;
    Handle<ProfileThumbnail> friendProfileThumbnail;
    Handle<CommonPushButton> friendButton;
    Handle<Text> friendName;
    FIELDS(avatarThumbnail, avatarThumbnailButton, lvText, stageNumberText, stageTitleText, drops, challengeButton,
           skipButton, lockObjectRoot, commonLock, colorAmount, friendRoot, friendProfileThumbnail, friendButton,
           friendName)

private:
    void SetLock(bool isLocked);
    void SetFriend(const Ref<FriendFriend>& strongestFriend);

    Row<ProduceStageBase> stageBase;
};

/// A normal stage, which can also be chosen as the one to produce on. Its mission's reward and its friend take turns in
/// one place.
class StageCell final : public StageCellBase {
public:
    void Setup(Row<ProduceStageData> stage, bool isSelect, bool isEnableSkip, const Ref<FriendFriend>& strongestFriend);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    int StageId() const override { return stageData->Id; }
    std::string StageName() const override { return stageData->Name; }

    Handle<EngineObject> selectOffObject, selectOnObject;
    Handle<CommonPushButton> selectButton, detailButton;
    Handle<EngineObject> rareDropLabel;
    Handle<CanvasGroup> friendProfileCanvasGroup;
    Handle<TweenAnimation> changeAnimation;
    Handle<EngineObject> missionRewardRoot;
    Handle<CanvasGroup> missionCanvasGroup;
    Handle<CommonItemTypeThumbnail> missionRewardThumbnail;
    /// The first row's tooltip opens downwards.
    Vector2 defaultTooltipOffset{-440, 70};
    Vector2 topTooltipOffset{-440, -70};
    FIELDS_WITH_BASE(StageCellBase, selectOffObject, selectOnObject, selectButton, detailButton, rareDropLabel,
                     friendProfileCanvasGroup, changeAnimation, missionRewardRoot, missionCanvasGroup,
                     missionRewardThumbnail, defaultTooltipOffset, topTooltipOffset)

    Row<ProduceStageData> stageData;
    bool isAnimation = false;
};

class LessonStageCell final : public StageCellBase {
public:
    void Setup(Row<ProduceLessonStageData> stage, bool isEnableSkip, const Ref<FriendFriend>& strongestFriend);

private:
    int StageId() const override { return lessonStageData->Id; }
    std::string StageName() const override { return lessonStageData->Name; }
    void SetCommonLock() override;

    Row<ProduceLessonStageData> lessonStageData;
};

} // namespace Produce
} // namespace Orvel

#pragma once

#include "town/login_bonus/login_bonus_widgets.h"

namespace Orvel {

class CanvasGroup;
class CommonBadge;
class CommonTouchCloseButton;
class Image;
class InfiniteGridScroll;
struct Sprite;
class Text;
class TimelineDirector;
class AvatarLargeMask;

namespace LoginBonus {

/// The base of the tops: each shows one item, and asks the sequence for the next one.
class LoginBonusTop : public Component {
public:
    /// The top's next or close button was pressed, or it has nothing to show: the sequence goes on.
    Stream<> OnNextRequested() const { return nextRequested; }

protected:
    void RequestNext() const { nextRequested.Publish(); }

    /// The buttons go on once the top has been seen for its while (`RunAfterSeen`).
    bool canClose = false;

private:
    Subject<> nextRequested;
};

/// A top of a campaign, which closes the sequence at its last item and goes on otherwise.
class CampaignLoginBonusTop : public LoginBonusTop {
protected:
    /// The close button for the last item, the next one otherwise. Both go on, once `canClose`.
    void ShowButtons(bool isClose);
    void BindButtons(std::function<void()> goOn);

    Handle<EngineObject> goNextButton, goCloseButton;
    Handle<CommonPushButton> nextButton;
    Handle<CommonTouchCloseButton> closeButton;
    /// The campaign's own name, its master row's, over what it gives.
    Handle<Text> nameText;
    FIELDS(goNextButton, nextButton, goCloseButton, closeButton, nameText)
};

/// A campaign whose rewards are all of its first day.
class OneDayCampaignTop final : public CampaignLoginBonusTop {
public:
    void Setup(const Ref<ICampaignLoginBonusModel>& model, bool isClose, bool isSkipAnimation);

    void OnWake() override;
    void OnDestroy() override { timers.DropAll(); }

private:
    Handle<UITextureLoader> backgroundImage;
    Handle<UILocalizationText> periodText;
    Handle<LoginBonusRewardThumbnail> thumbnailTemplate;
    float minimumShowDutaliton = 1;
    FIELDS_WITH_BASE(CampaignLoginBonusTop, backgroundImage, periodText, thumbnailTemplate, minimumShowDutaliton)

    std::vector<Handle<LoginBonusRewardThumbnail>> thumbnailList;
    Lifetime timers;
};

/// A campaign with a calendar of days.
class MultiDayCampaignTop final : public CampaignLoginBonusTop {
public:
    void Setup(const Ref<ICampaignLoginBonusModel>& loginBonus, bool isClose, bool isSkipAnimation);

    void OnWake() override;
    void OnDestroy() override { timers.DropAll(); }

private:
    void ShowToast();

    Handle<UITextureLoader> backgroundImage;
    Handle<UILocalizationText> periodText;
    Handle<InfiniteGridScroll> scroll;
    float toastDelay = 1;
    FIELDS_WITH_BASE(CampaignLoginBonusTop, backgroundImage, periodText, scroll, toastDelay)

    std::vector<Ref<LoginBonusRewardModel>> models;
    Ref<ICampaignLoginBonusModel> loginBonus;
    Lifetime timers;
};

/// A campaign whose reward of the day is a still, revealed with its effects.
class StillLoginBonusTop final : public CampaignLoginBonusTop {
public:
    void Setup(const Ref<ICampaignLoginBonusModel>& model, bool isClose, bool isSkipAnimation);

    void OnWake() override;

private:
    void OnLoadFinishStill();
    void OnClickNext();
    void CompleteEffects();

    std::vector<Handle<TimelineDirector>> playableDirectors;
    Handle<UITextureLoader> stillImage;
    Handle<UILocalizationText> numberText;
    /// What the day gives: the still's own name.
    Handle<UILocalizationText> photoText;
    Handle<CanvasGroup> canvasGroup;
    Handle<Transform> scaler;
    Vector3 landscapeScale{0.6f, 0.6f, 1};
    std::vector<Handle<EngineObject>> goLandscapes;
    Vector3 portraitScale{0.5f, 0.5f, 1};
    std::vector<Handle<EngineObject>> goPortraits;
    FIELDS_WITH_BASE(CampaignLoginBonusTop, playableDirectors, stillImage, numberText, photoText, canvasGroup, scaler,
                     landscapeScale, goLandscapes, portraitScale, goPortraits)

    int finishEffectCount = 0;
    bool isSkipAnimation = false;
    /// Owns the load under way.
    Lifetime loading;
};

/// Today's reward of the month, with the days around it, the count gauge and the compensations left.
class MonthlyLoginBonusTop final : public LoginBonusTop {
public:
    void Setup();

    void OnWake() override;
    void OnDestroy() override { timers.DropAll(); }
    /// The reward of a missed day whose compensate button was tapped.
    Stream<int> OnCompensate() const { return compensated; }

private:
    void UpdateUI();
    void ShowToast();

    Handle<UITextureLoader> titleLeftImage, titleRightImage, characterArchiveImage;
    Handle<CommonPushButton> bonusListButton, nextButton;
    Handle<EngineObject> compensateBadge;
    Handle<UILocalizationText> periodText, receivedCountText;
    Handle<LoginBonusCompensatedCount> compensatedCount;
    Handle<LoginBonusCountGauge> loginBonusCountGauge;
    Handle<LoginBonusRewardCell> todayReward;
    std::vector<Handle<LoginBonusRewardCell>> beforeDayRewards, afterDayRewards;
    float toastDelay = 1;
    FIELDS(titleLeftImage, titleRightImage, characterArchiveImage, bonusListButton, nextButton, compensateBadge,
           periodText, receivedCountText, compensatedCount, loginBonusCountGauge, todayReward, beforeDayRewards,
           afterDayRewards, toastDelay)

    Row<MonthlyLoginBonusData> monthlyLoginBonus;
    Lifetime timers;
    Subject<int> compensated;
};

/// The VIP level's bonus, with its frame and the centre member.
class VipLoginBonusTop final : public LoginBonusTop {
public:
    void Setup();

    void OnWake() override;
    void OnDestroy() override { timers.DropAll(); }

private:
    Handle<UILocalizationText> vipRankText;
    /// Thanks the player by her name.
    Handle<UILocalizationText> messageText;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<LoginBonusRewardThumbnail> thumbnailTemplate;
    Handle<Image> frameImage;
    std::vector<Ref<Sprite>> frameSprites;
    Handle<AvatarLargeMask> avatarLargeMask;
    float minimumShowDuration = 1;
    float voiceDelayDuration = 1;
    FIELDS(vipRankText, messageText, closeButton, thumbnailTemplate, frameImage, frameSprites, avatarLargeMask,
           minimumShowDuration, voiceDelayDuration)

    std::vector<Handle<LoginBonusRewardThumbnail>> thumbnails;
    Lifetime timers;
};

/// A reward of today's draw, which appears with its effect.
class LotteryLoginBonusRewardItemCell final : public Component {
public:
    void Setup(const LotteryLoginBonusRewardData& reward);
    /// It appears, and stays.
    void PlayEffect();

private:
    Handle<CommonItemTypeThumbnail> commonItemTypeThumbnail;
    OptionalHandle<TweenAnimation> thumbnailEffect;
    FIELDS(commonItemTypeThumbnail, thumbnailEffect)
};

/// The box that is opened, the rank that comes out and its rewards.
class LotteryLoginBonusEffectPlayer final : public Component {
public:
    void Setup(const LotteryLoginBonusModel& model);
    /// The opening or the result is playing.
    bool IsPlaying() const;
    void PlayOpen();

    void OnWake() override;

private:
    void PlayBox();
    void OnResult();

    Handle<LotteryLoginBonusRewardItemCell> protoRewardItemCell;
    Handle<Transform> rewardItemCellsParent;
    std::vector<Handle<EngineObject>> rankObjects;
    std::vector<Handle<TweenAnimation>> arrowAnimation, touchAnimation, rewardButtonAnimation;
    Handle<TimelineDirector> boxAnimation, openAnimation, resultAnimation;
    FIELDS(protoRewardItemCell, rewardItemCellsParent, rankObjects, arrowAnimation, touchAnimation,
           rewardButtonAnimation, boxAnimation, openAnimation, resultAnimation)

    std::string resultId = "Result";
    int enableRankObjectIndex = -1;
    std::vector<Handle<LotteryLoginBonusRewardItemCell>> rewardItemCells;
};

/// A lottery bonus: the player opens today's box.
class LotteryLoginBonusTop final : public LoginBonusTop {
public:
    void Setup(const Ref<ICampaignLoginBonusModel>& loginBonus, bool isClose);

    void OnWake() override;

private:
    Handle<UITextureLoader> backgroundImage, lotteryImage;
    Handle<CommonPushButton> bonusListButton, lotteryEffectPlayButton, nextButton, closeButton;
    Handle<EngineObject> closeButtonObject, nextButtonObject;
    Handle<UILocalizationText> termText;
    Handle<LotteryLoginBonusEffectPlayer> lotteryLoginBonusEffectPlayer;
    FIELDS(backgroundImage, lotteryImage, bonusListButton, lotteryEffectPlayButton, nextButton, closeButton,
           closeButtonObject, nextButtonObject, termText, lotteryLoginBonusEffectPlayer)

    int currentLotteryLoginBonusModelId = 0;
};

} // namespace LoginBonus
} // namespace Orvel

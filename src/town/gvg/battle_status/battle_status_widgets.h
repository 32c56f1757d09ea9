#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "common/battle_log/log_lists.h"
#include "engine/reactive/stream.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"
#include "engine/tween/tween.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/units/voice.h"

#include <optional>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Orvel {

class AvatarLargeMask;
class AvatarThumbnail;
class CanvasGroup;
class CommonPushButton;
class TimelineDirector;
class TweenAnimation;
class GvgBattleLogInfo;
class GvgUnit;
class GvgUnitBase;
class Image;
class Text;
class UILocalizationText;
struct GvgSiteData;

/// How worn the team in front is by its run of wins: full at none, empty at the run's limit.
class BattleStatusDebuffGauge final : public Component {
public:
    /// The share left after `value` wins; 0 without a limit.
    static float Share(int value, int limit);

    void SetLimit(int value) { limit = value; }
    /// Animated, the gauge's effect plays once more.
    void Setup(int value, bool isAnimation);
    void Clear();

private:
    float smallThreshold = 0.3f;
    Handle<Image> slider;
    Color normalColor;
    Color smallColor;
    OptionalHandle<TweenAnimation> effectAnimation;
    FIELDS(smallThreshold, slider, normalColor, smallColor, effectAnimation)

    int limit = 0;
};

/// A share of a gauge. A maximum that the server left unset, or none at all, shows an empty gauge.
float GaugeFill(int64_t value, int64_t maximum);

/// A unit of a battle panel with her hit and skill gauges, or of a log card without them.
class BattleStatusAvatarThumbnail final : public Component {
public:
    void OnWake() override;
    void Setup(const Ref<GvgUnit>& unit);
    void Setup(const GvgUnitBase& unit);
    void SetDefaultStatus();
    void SetCurrentStatus(bool isAnimation);
    /// Fades between her alive and fallen looks; nothing when the wanted one already shows whole.
    void ChangeAlive(bool isAnimation, bool isAlive);

private:
    void ShowPicture(const GvgUnitBase& unit);

    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<EngineObject> centerMark;
    Handle<EngineObject> gaugeRoot;
    Handle<Image> hpGauge;
    Handle<Image> spGauge;
    Handle<CanvasGroup> aliveCanvasGroup;
    Handle<TweenAnimation> aliveAnimation;
    Handle<CanvasGroup> deadCanvasGroup;
    Handle<TweenAnimation> deadAnimation;
    Handle<CommonPushButton> button;
    glm::vec2 tooltipOffset{0};
    FIELDS(avatarThumbnail, centerMark, gaugeRoot, hpGauge, spGauge, aliveCanvasGroup, aliveAnimation, deadCanvasGroup,
           deadAnimation, button, tooltipOffset)

    Ref<GvgUnit> unit;
    bool isGauge = false;
};

/// The thumbnails of one team, which slide in when played forward and out, hiding at the end, when played back.
class BattleStatusAvatarGroup final : public Component {
public:
    void OnWake() override;
    void Setup(const std::vector<Ref<GvgUnit>>& units);
    void In(bool isSkip);
    void Out();
    void SetDefaultStatus();
    void SetCurrentStatus(bool isAnimation);
    bool IsPlayingAnimation() const;

private:
    std::vector<Handle<BattleStatusAvatarThumbnail>> thumbnails;
    std::vector<Handle<TweenAnimation>> animations;
    FIELDS(thumbnails, animations)
};

/// The sound and voice of a count going up, by the tens that it crosses.
struct ComboSound {
    SeType Se{};
    std::optional<VoicePlayType> Voice;

    /// From `start` to `count`: within one ten the plain sound (the first win's voice from nothing), across a ten the
    /// louder one, with a voice that grows with the count past each threshold.
    static ComboSound Of(int start, int count, int threshold1, int threshold2);
};

/// A side's run of wins, counted up with a pulse, a sound and a voice that one counter's next voice cuts short.
class BattleStatusComboCounter final : public Component {
public:
    /// A look of the count from a number of wins on.
    struct TextInfo {
        int Threshold = 0;
        Ref<Sprite> Sprite;
        Ref<Material> Material;
        FIELDS(Threshold, Sprite, Material)
    };

    void OnWake() override;
    void OnDisable() override;
    /// 0 or less hides it at once; otherwise counted up from the count shown, or shown at once.
    void Setup(int count, bool isAnimation, int voiceCharacterId = 0);
    void Hide();
    void Stop();
    int CurrentCount() const { return currentCount; }
    /// Whether the count stands at its own size, with no count-up running and no light passing over it.
    bool IsAtRest() const;

private:
    void PlayAnimation(int count, int voiceCharacterId);
    void PlaySound(int start, int count, int voiceCharacterId);
    static void PlayVoice(VoicePlayType type, int characterId);
    static Routine WaitForVoice();
    void SetText(int count, bool isAnimation);

    bool isAttacker = false;
    Handle<UILocalizationText> countText;
    Handle<Image> countImage;
    OptionalHandle<TweenAnimation> lightEffect;
    std::vector<TextInfo> textInfoList;
    float delay = 0;
    float countUpDuration = 0.1f;
    float scale = 1.3f;
    Ease animationCurve = Ease::OutQuad;
    int comboSeThreshold1 = 0;
    int comboSeThreshold2 = 0;
    FIELDS(isAttacker, countText, countImage, lightEffect, textInfoList, delay, countUpDuration, scale, animationCurve,
           comboSeThreshold1, comboSeThreshold2)

    int currentCount = 0;
    Vector3 defaultTextScale{1};
    std::optional<TextInfo> currentTextInfo;
    std::vector<TextInfo> sortingTextInfoList;
    Sequence sequence;
};

/// The panel of one side: the team in front, its player, its guild and how many teams wait behind it.
class BattleStatusTeam final : public Component {
public:
    void OnWake() override;
    /// Its list of teams, its stack button and its stamina's help.
    Stream<Signal> OnTeamsTapped() const { return teamsTapped; }
    Stream<Signal> OnStackTapped() const { return stackTapped; }
    Stream<Signal> OnStaminaInformationTapped() const { return staminaInformationTapped; }
    bool IsAttacker() const { return isAttacker; }
    void Setup(int stackId, const std::string& playerName, int64_t totalBattlePoint,
               const std::vector<Ref<GvgUnit>>& units);
    void SetAvatars(const std::vector<Ref<GvgUnit>>& units);
    void SetGuildName(const std::string& name);
    void SetTeamCount(int count);
    void ClearTeamInfomation();
    void SetEnableDetailButtion(bool isEnable);
    /// Animated, the stamina gauge follows the counter one step at a time.
    void SetComboCount(int count, bool isAnimation, int voiceCharacterId = 0);
    void SetDefaultComboCount();
    void SetDefaultStatus();
    void SetCurrentStatus(bool isAnimation);
    /// The other avatar group becomes the one that the panel acts on.
    void ChangeTargetAvatar();
    void AvatarIn(bool isSkip);
    void AvatarOut();
    void ShowMemberSelectButtion(bool isShown);
    int StackId() const { return stackId; }
    bool IsAnimation() const;
    Handle<BattleStatusAvatarGroup> TargetAvatarGroup() const;

private:
    /// An animated count moves the gauge a step at a time.
    void OnComboCountUp();

    Subject<Signal> teamsTapped;
    Subject<Signal> stackTapped;
    Subject<Signal> staminaInformationTapped;
    bool isAttacker = false;
    Handle<Text> userNameText;
    Handle<UILocalizationText> guildNameText;
    Handle<UILocalizationText> teamCountText;
    Handle<UILocalizationText> totalPowerText;
    Handle<BattleStatusComboCounter> comboCounter;
    Handle<CommonPushButton> detailButtion;
    Handle<CommonPushButton> memberSelectButtion;
    Handle<CommonPushButton> staminaInformationButton;
    std::vector<Handle<BattleStatusAvatarGroup>> avatarGroups;
    Handle<BattleStatusDebuffGauge> debuffGauge;
    std::string emptyLocalizationKey;
    int targetAvatarGroupIndex = 0;
    /// Says that no team stands in front, in the members' place.
    Handle<EngineObject> goEmptyTeam;
    FIELDS(isAttacker, userNameText, guildNameText, teamCountText, totalPowerText, comboCounter, detailButtion,
           memberSelectButtion, staminaInformationButton, avatarGroups, debuffGauge, emptyLocalizationKey,
           targetAvatarGroupIndex, goEmptyTeam)

    std::string emptyMessage;
    int debuffGaugeComboCount = 0;
    int stackId = 0;
};

/// The winner's and the loser's pictures of one result.
class BattleStatusAttackEffect final : public Component {
public:
    static constexpr int EmptyAvatarId = -1;

    struct AvatarInfo {
        Handle<EngineObject> rootObject;
        Handle<AvatarLargeMask> avatarLargeMask;
        FIELDS(rootObject, avatarLargeMask)
    };

    void OnWake() override;
    void OnDisable() override;
    void Play(const GvgUnit& left, const GvgUnit& right, bool isLeftWin);

private:
    static void Show(const AvatarInfo& info, int avatarId, bool isCenter);

    Handle<TimelineDirector> playableDirector;
    AvatarInfo leftWinAvatarInfo;
    AvatarInfo leftLoseAvatarInfo;
    AvatarInfo rightWinAvatarInfo;
    AvatarInfo rightLoseAvatarInfo;
    FIELDS(playableDirector, leftWinAvatarInfo, leftLoseAvatarInfo, rightWinAvatarInfo, rightLoseAvatarInfo)

    Subscription playObservable;
};

/// The versus mark between the two teams, held in its loop until the fight in front is over.
class BattleStatusVersusEffect final : public Component {
public:
    void OnWake() override;
    void OnDisable() override;
    void Play();
    void ReleaseLoop();

private:
    Handle<TimelineDirector> playableDirector;
    FIELDS(playableDirector)

    bool canPlay = true;
};

/// The site's name.
class BattleStatusLandmarkInformation final : public Component {
public:
    void Setup(const GvgSiteData& site);

private:
    Handle<Text> nameText;
    FIELDS(nameText)
};

/// The number of the battle group watched.
class BattleStatusTourInformation final : public Component {
public:
    void Setup(int id);

private:
    Handle<UILocalizationText> idText;
    FIELDS(idText)
};

/// The time left until a moment on the server's clock, shown only until then.
class BattleStatusTimer final : public Component {
public:
    void Setup(DateTimeOffset endAt);

    void OnDestroy() override { timerDisposable.DropAll(); }

private:
    void Tick();

    Handle<UILocalizationText> timerText;
    FIELDS(timerText)

    Lifetime timerDisposable;
    DateTimeOffset endAt;
};

/// The time left in the conquest, to its check point and then to its end, shown during the conquest alone.
class ConquerTimer final : public Component {
public:
    void OnWake() override;
    void OnDestroy() override { timerDisposable.DropAll(); }

private:
    void Setup();
    void Tick();

    Handle<UILocalizationText> title;
    Handle<UILocalizationText> timerText;
    std::string upToCheckPointTitleLocalization;
    std::string upToConquerEndTitleLocalization;
    FIELDS(title, timerText, upToCheckPointTitleLocalization, upToConquerEndTitleLocalization)

    Lifetime timerDisposable;
    DateTimeOffset endAt;
};

/// The card of a detailed battle in the log: both teams, their power, and the way to its replay.
class BattleStatusVersusLogCell final : public VersusLogCell {
public:
    void OnWake() override;
    void Setup(const Ref<GvgBattleLogInfo>& info) override;

private:
    std::vector<Handle<BattleStatusAvatarThumbnail>> attackAvatarThumbnails;
    std::vector<Handle<BattleStatusAvatarThumbnail>> defenseAvatarThumbnails;
    Handle<UILocalizationText> attackTotalPowerText;
    Handle<UILocalizationText> defenseTotalPowerText;
    Handle<CommonPushButton> detailButtion;
    FIELDS(attackAvatarThumbnails, defenseAvatarThumbnails, attackTotalPowerText, defenseTotalPowerText, detailButtion)

    Ref<GvgBattleLogInfo> logInfo;
};

} // namespace Orvel

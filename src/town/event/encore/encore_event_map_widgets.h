#pragma once

#include "base/json/fields.h"
#include "engine/scene/component.h"
#include "masterdata/events/raid_type.h"

#include <functional>

namespace Orvel {

class CanvasGroup;
class ColorAmount;
class CommonPushButton;
class EncoreEventMapQuestModel;
class Text;
class ScrollRect;
class TimelineDirector;

/// On the town broker: the marker of that quest starts its clear effect, and the others hide their decorations.
struct EncoreEventMapQuestClearEffectStartMessage {
    int ClearedQuestId = 0;
};

/// On the town broker: the clear effect of that quest is over.
struct EncoreEventMapQuestClearEffectEndMessage {
    int ClearedQuestId = 0;
};

/// The marks of one difficulty on a floor: a small one always, a large one on the floor to fight.
class EncoreEventMapDifficultyParameter final : public Component {
public:
    void Setup(bool isChallengeable) const;
    void Hide() const;

private:
    Handle<EngineObject> smallIcon;
    Handle<EngineObject> largeIcon;
    FIELDS(smallIcon, largeIcon)
};

/// One floor of the encore map.
class EncoreEventMapQuest final : public Component {
public:
    using OnClick = std::function<void(const Ref<EncoreEventMapQuestModel>&)>;

    void Setup(Ref<EncoreEventMapQuestModel> model, RaidEncoreEventDifficulty difficulty, OnClick onClick);
    void SetActiveChallengeableObjects(bool isActive);
    void Hide();
    void PlayClearEffect(std::function<void()> done);
    /// Of the clear timeline, in seconds.
    double ClearDuration() const;
    const Ref<EncoreEventMapQuestModel>& Model() const { return model; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int QuestId() const;

    Handle<Text> questNameText;
    Handle<CommonPushButton> questButton;
    Handle<EngineObject> clearIcon;
    Handle<TimelineDirector> clearDirector;
    Handle<EngineObject> lockIcon;
    Handle<ColorAmount> colorAmount;
    std::vector<Handle<EngineObject>> challengebleObjects;
    Handle<EncoreEventMapDifficultyParameter> normal;
    Handle<EncoreEventMapDifficultyParameter> hard;
    FIELDS(questNameText, questButton, clearIcon, clearDirector, lockIcon, colorAmount, challengebleObjects, normal,
           hard)

    OnClick onClick;
    RaidEncoreEventDifficulty difficulty{};
    bool isPlayingClear = false;
    double clearDirectorTime = 0;
    std::function<void()> clearDone;
    Ref<EncoreEventMapQuestModel> model;
};

/// The background timelines of the map's zones, each under an overlay that fades to cover or uncover it.
class EncoreEventMapAnimation final : public Component {
public:
    static constexpr int NotPlayingIndex = -1;

    /// With `overlayAlpha`, the overlays take their alphas at once; without, they are left for the fades.
    void StartAnimation(int playIndex, bool overlayAlpha);
    void StopAll(bool overlayAlpha);
    void FadeOut(int index);
    void FadeIn(int index);
    int PlayedIndex() const { return playedIndex; }

    void OnEnable() override;

private:
    std::vector<Handle<TimelineDirector>> backgrounds;
    std::vector<Handle<CanvasGroup>> overlays;
    float fadeDuration = 0.3f;
    float fadeIn = 0;
    float fadeOut = 1;
    FIELDS(backgrounds, overlays, fadeDuration, fadeIn, fadeOut)

    int playedIndex = NotPlayingIndex;
};

/// The map's horizontal scroll, and where each zone's floors lie on it.
class EncoreEventScroll final : public Component {
public:
    static constexpr float NormalizedMaxValue = 1;

    struct FloorScrollPositionGroup {
        int FromFloorNumber = 0;
        int ToFloorNumber = 0;
        float ScrollNormalizedPosition = 0;
        int BackgroundAnimationIndex = 0;
        FIELDS(FromFloorNumber, ToFloorNumber, ScrollNormalizedPosition, BackgroundAnimationIndex)

        bool Holds(int floor) const { return FromFloorNumber <= floor && floor <= ToFloorNumber; }
    };

    void SetScrollPosition(int floorNumber);
    void ScrollTo(float normalizedPosition);
    void ScrollToLeft() { ScrollTo(0); }
    void ScrollToRight() { ScrollTo(NormalizedMaxValue); }
    /// -1 for a floor of no group.
    int GetPositionGroupIndex(int floorNumber) const;
    bool IsActiveLeftButton() const;
    bool IsActiveRightButton() const;
    const Handle<EncoreEventMapAnimation>& MapAnimation() const { return mapAnimation; }
    const Handle<ScrollRect>& Scroll() const { return scrollRect; }

    void OnWake() override;
    void OnUpdate() override;

private:
    void UpdateButtons();

    Handle<ScrollRect> scrollRect;
    Handle<CommonPushButton> leftButton;
    Handle<CommonPushButton> rightButton;
    float scrollThreshold = 0.05f;
    std::vector<FloorScrollPositionGroup> scrollPositionGroups;
    Handle<EncoreEventMapAnimation> mapAnimation;
    FIELDS(scrollRect, leftButton, rightButton, scrollThreshold, scrollPositionGroups, mapAnimation)

    std::optional<bool> isLeftShown;
    std::optional<bool> isRightShown;
};

/// The effect of a run whose every floor is cleared.
class EncoreEventMapAllClear final : public Component {
public:
    void Play(std::function<void()> done);
    void Show();
    void Hide();
    /// To its end state, and shown.
    void Skip();
    void HideParticle();

private:
    Handle<TimelineDirector> director;
    Handle<EngineObject> particle;
    FIELDS(director, particle)
};

} // namespace Orvel

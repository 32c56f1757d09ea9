#pragma once

#include "engine/reactive/stream.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <deque>

namespace Orvel {

class CommonPushButton;
class InfiniteGridScroll;
class ScreenTransition;
class TimelineDirector;
class UILocalizationText;
struct GameEventGuildEventReward;
struct ItemEntity;

namespace Guild {

/// A blurred picture of the screen under `parent`, shaded as the guild's effects have it, fading in over `fadeTime`;
/// none where there is no transition layer.
Handle<ScreenTransition> CaptureBlur(const Handle<Transform>& parent, float fadeTime = 0);
/// Safe when there is none.
void DestroyBlur(Handle<ScreenTransition>& capture);

/// The guild has reached a new level: the level before and after, and whether more members may now join.
class GuildRankUpEffect final : public Component {
public:
    /// A level, drawn twice: in front, and as its shadow.
    struct RankText {
        Handle<UILocalizationText> rankText;
        Handle<UILocalizationText> backText;
        FIELDS(rankText, backText)

        void Set(int level) const;
    };

    void Play();
    void Hide();
    /// The player closed it.
    Stream<> OnClosed() const { return closed; }

    void OnWake() override;

private:
    /// Catches the screen behind for the blur once it has settled, and then plays the effect over it.
    Routine PlayWhenSettled();

    Handle<TimelineDirector> timeline;
    Handle<Transform> blurParent;
    Handle<CommonPushButton> closeButton;
    RankText beforeRank;
    RankText afterRank;
    Handle<EngineObject> increasedLimitGroup;
    Handle<UILocalizationText> increasedLimitText;
    Handle<EngineObject> unchangedLimitGroup;
    FIELDS(timeline, blurParent, closeButton, beforeRank, afterRank, increasedLimitGroup, increasedLimitText,
           unchangedLimitGroup)

    Handle<ScreenTransition> blurredScreen;
    Subject<> closed;
};

/// One finished guild event: its period, the guild's place, its points counted up, and what it won.
class GameEventGuildEndReward final : public Component {
public:
    void Play(const GameEventGuildEventReward& reward);
    void HideDirector();
    bool IsDone() const { return isDone; }

    std::function<void()> OnClose;

    void OnWake() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { countUp.Kill(); }

private:
    void StartCountUp();
    void Skip();
    void Close();

    Handle<TimelineDirector> timeline;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> skipButton;
    Handle<UILocalizationText> periodText;
    Handle<UILocalizationText> rankingText;
    Handle<UILocalizationText> pointText;
    float countUpDuration = 1;
    Handle<InfiniteGridScroll> rewardScroll;
    Handle<EngineObject> presentBoxMessage;
    Handle<EngineObject> noRewardObject;
    FIELDS(timeline, closeButton, skipButton, periodText, rankingText, pointText, countUpDuration, rewardScroll,
           presentBoxMessage, noRewardObject)

    int getPoint = 0;
    std::vector<Ref<ItemEntity>> rewards;
    Tween countUp;
    bool isGridInitialized = false;
    bool isDone = false;
    bool wasDone = false;
    int resultSeChannel = -1;
    int countUpSeChannel = -1;
};

/// Plays the results of finished guild events one after another, over a blurred screen.
class GuildGameEventEndEffectDirector final : public Component {
public:
    GuildGameEventEndEffectDirector& Enqueue(const std::vector<Ref<GameEventGuildEventReward>>& rewards);
    /// Called once the last result has closed.
    void SetDone(std::function<void()> action) { done = std::move(action); }
    void Hide();
    bool AnyReward() const { return !queue.empty(); }

    void OnWake() override;
    void OnUpdate() override;

private:
    void OnClosePanel();

    Handle<Transform> blurParent;
    Handle<GameEventGuildEndReward> resultPanel;
    FIELDS(blurParent, resultPanel)

    Handle<ScreenTransition> blurredScreen;
    std::deque<Ref<GameEventGuildEventReward>> queue;
    std::function<void()> done;
    bool isPlaying = false;
};

} // namespace Guild
} // namespace Orvel

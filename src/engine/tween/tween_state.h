#pragma once

#include "engine/tween/tween.h"

namespace Orvel::Detail {

/// The clockwork of a tween: delay, loops, direction and callbacks. By itself it animates nothing.
///
/// A time below zero means "not begun", which tells the two ends of a zero-length tween apart.
class TweenState : public Binding, public std::enable_shared_from_this<TweenState> {
public:
    static constexpr double BeforeStart = -1;

    enum class Callbacks { Run, Skip };

    /// Hands the tween to its owner and starts it.
    static Tween Launch(Owner owner, const std::shared_ptr<TweenState>& tween, const Object* target = nullptr);
    /// Those that each frame advances: sequences, but not what they drive. One may have stopped in this frame.
    static const std::vector<std::shared_ptr<TweenState>>& Listed();

    double TotalLength() const;
    bool IsAtStart() const { return position <= 0 && !isComplete; }

    void Advance();
    /// Shows the state at that time, counted over all loops.
    void Seek(double time, Callbacks callbacks);
    /// Goes on playing, unless there is nowhere to go.
    void Resume();
    void Reset(Callbacks callbacks);

    double length = 0;
    double delay = 0;
    int32_t loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    TimeMode timeMode = TimeMode::Scaled;
    std::string id;
    /// What it animates, where it was given one. It is there for as long as the tween is not dropped.
    const Object* target = nullptr;
    bool autoKill = true;
    bool isPlaying = false;
    bool isBackwards = false;
    bool isComplete = false;
    /// A sequence drives it.
    bool isNested = false;
    /// In the list that each frame advances.
    bool isListed = false;
    double delayElapsed = 0;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onRewind;

protected:
    /// `time` is within the loop.
    virtual void Show(double /*time*/, int64_t /*loop*/, Callbacks) {}
    /// Lets go of all that the tween has captured.
    virtual void Release();

    /// Changes with each seek, by which one can tell that a callback has moved or killed the tween.
    uint32_t Revision() const { return revision; }

private:
    void OnDropped() final;
    void MoveTo(double time, Callbacks callbacks);
    void ShowInLoop(double time, int64_t loop, Callbacks callbacks);

    Subscription targetLink;
    double position = BeforeStart;
    int64_t currentLoop = 0;
    uint32_t revision = 0;
    int32_t seeksInProgress = 0;
    bool hasStarted = false;
};

class ValueTween final : public TweenState {
public:
    /// Takes the start value now, unless there is one, and shows it.
    void ShowStart();

    std::function<TweenValue()> get;
    std::function<void(TweenValue)> set;
    Vector4 goal{0};
    std::optional<Vector4> origin;
    bool isRelative = false;
    /// It runs from the goal to the origin.
    bool isSwapped = false;
    /// The parts are angles, and go the shorter way round.
    bool wrapsAngles = false;

private:
    void Show(double time, int64_t loop, Callbacks) override;
    void Release() override;
};

class SequenceState final : public TweenState {
public:
    void Insert(double start, const std::shared_ptr<TweenState>& tween);

    double lastAppendTime = 0;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenState> tween;
    };

    void Show(double time, int64_t loop, Callbacks callbacks) override;
    void Release() override;

    /// By start time.
    std::vector<Item> items;
    double shownTime = BeforeStart;
};

} // namespace Orvel::Detail

#pragma once

#include "engine/scene/component.h"

#include <deque>

namespace Orvel {

class TweenAnimation;

/// The base of every request for a toast.
struct BaseToastParamter {
    /// A request is dropped while another with the same id is shown or waiting, unless that id is 0.
    int UniqueId = 0;
};

/// Shows one request at a time: it slides in, stays a while and slides out. Derive from `BaseToast`.
class ToastQueue : public Component {
public:
    NESTED_ENUM(State, Standby, In, Show, Out);

    /// Forgets what is waiting and goes on standby. An animation under way plays on.
    void ForceClear();
    /// Ends the one that is shown, at once and in silence.
    void Skip();
    void In();
    void Out();

    bool IsStandby() const { return currentState == State::Standby; }
    State CurrentState() const { return currentState; }
    /// The seconds for which it has stood still.
    float Timer() const { return timer; }
    bool IsAnimationPlaying() const;

    void OnWake() override;
    void OnUpdate() override;

protected:
    /// `setup` fills the visual parts, when the request's turn comes.
    void Enqueue(int uniqueId, std::function<void()> setup);
    /// Hides whatever is not to be seen between requests.
    virtual void OnStandby() {}

    std::vector<Handle<EngineObject>> tweenObjects;
    std::string inAnimationId = "in";
    std::string outAnimationId = "out";
    float waitSeconds = 3;
    FIELDS(tweenObjects, inAnimationId, outAnimationId, waitSeconds)

private:
    struct Request {
        int uniqueId = 0;
        std::function<void()> setup;
    };

    void ShowNext();
    void RestartAnimations(std::string_view id);

    State currentState = State::Standby;
    float timer = 0;
    std::deque<Request> queue;
    int currentId = 0;
    std::vector<Handle<TweenAnimation>> tweenAnimations;
};

/// A toast whose requests are `T`s, which derive from `BaseToastParamter`.
template <class T>
class BaseToast : public ToastQueue {
public:
    using RequestDisplayParameter = T;

    /// On standby, it starts to show before this returns.
    void RequestDisplay(T item)
    {
        const int uniqueId = item.UniqueId;
        Enqueue(uniqueId, [this, item = std::move(item)] { Setup(item); });
    }

protected:
    virtual void Setup(const T& item) = 0;
};

} // namespace Orvel

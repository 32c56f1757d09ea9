/*
 * Holds the tracks that steer whole objects: one drives child directors, particle emitters and
 * time controls, one switches objects on and off, and one calls methods. The work is done in the
 * mixers' `OnFrame`, which runs after the clips' own hooks, so the order between clips is settled
 * there. State kept from the last evaluation lets them act on entering, leaving or changing,
 * rather than at every frame.
 */
#include "engine/timeline/control_track.h"

#include "base/containers/collections.h"
#include "engine/timeline/behaviours.h"
#include "engine/ui/graphics/particles.h"

namespace Orvel {
namespace {

// Its objects are found or made as the graph starts. The mixer then calls `LeaveIfOutside` and
// `FollowIfInside` at each evaluation, and `Finish` as the graph stops.
class ControlBehaviour final : public ClipBehaviour {
public:
    explicit ControlBehaviour(const ControlClip& settings) : settings(settings) {}

    void OnGraphStart() override
    {
        const std::vector<Handle<SceneMember>> targets = Director().ResolveAll(settings.target.name);
        if (settings.prefab) {
            // The copy is placed under the first node that the target names, or under the
            // director's own when it names none.
            copy = Instantiate<EngineObject>(settings.prefab,
                                             (targets.empty() ? Director() : *targets.front()).GetTransform());
            objects = {copy};
        } else {
            objects.clear();
            for (const Handle<SceneMember>& target : targets)
                objects.push_back(target->GetObject());
        }
        // Only a copy is hidden here; nodes already in the scene keep their state until the first
        // evaluation.
        if (copy && settings.activate)
            copy->SetActive(false);
    }

    // After a jump the time since the last evaluation means nothing, so the children are set to
    // the new time instead of advanced to it.
    void OnJump(Jump, bool) override { lastTime.reset(); }

    /// Gives the objects up, if the playhead is outside the clip.
    void LeaveIfOutside()
    {
        // The state changes only when the clip is inactive. It starts as `Unknown`, so the first
        // evaluation outside also gets past this line and hides objects whose clip has not yet
        // been entered.
        if (IsActive() || std::exchange(state, State::Outside) == State::Outside)
            return;
        Release();
        for (const Handle<EngineObject>& object : objects) {
            if (object && settings.activate)
                object->SetActive(false);
        }
    }

    void FollowIfInside()
    {
        if (!IsActive() || objects.empty())
            return;
        if (std::exchange(state, State::Inside) != State::Inside)
            Take();
        for (Child& child : children)
            DriveChild(child);
        // Loops over a copy, so that a control whose `SetTime` leads to a change of `controls`
        // does not break the loop.
        for (const Handle<ITimeControl>& control : std::vector(controls)) {
            if (control)
                control->SetTime(Time());
        }
        // Set after the children are driven, since `DriveChild` needs the time of the evaluation
        // before.
        lastTime = Time();
    }

    void Finish()
    {
        // Comes before the copy is destroyed, while the directors and emitters on it can still be
        // stopped.
        Release();
        Destroy(copy);
    }

private:
    enum class State { Unknown, Outside, Inside };

    /// A director on a controlled object, which follows the clip while it is inside.
    struct Child {
        Handle<TimelineDirector> director;
        DirectorUpdateMode mode = DirectorUpdateMode::GameTime;
    };

    void Take()
    {
        // Makes the children jump to the clip's time on entry, rather than advance from where an
        // earlier visit ended.
        lastTime.reset();
        for (const Handle<EngineObject>& object : objects) {
            if (!object)
                continue;
            if (settings.activate)
                object->SetActive(true);
            // Takes the first director on the object other than the one playing this clip, which
            // would otherwise end up driving itself.
            if (const Handle<TimelineDirector> director = FirstOrDefault(
                    object->GetComponents<TimelineDirector>(), [&](const auto& each) { return each != &Director(); })) {
                // In manual mode the child moves only when the clip moves it; otherwise its own
                // updates would add to the clip's. The old mode is kept for `Release`.
                children.push_back({director, std::exchange(director->updateMode, DirectorUpdateMode::Manual)});
                director->Play();
            }
            for (const Handle<ParticleEmitter>& emitter : object->GetComponentsInChildren<ParticleEmitter>()) {
                emitters.push_back(emitter);
                // An emitter that is already emitting is not started again, but it is stopped with
                // the others in `Release`.
                if (!emitter->IsEmitting())
                    emitter->Play();
            }
            Append(controls, object->GetComponentsInChildren<ITimeControl>());
        }
        for (const Handle<ITimeControl>& control : std::vector(controls))
            control->OnControlTimeStart();
    }

    // Advances by the time passed: from 1 to 1.25 is a step of 0.25. With no last time it sets the
    // time outright and evaluates, so that the new moment shows at once.
    void DriveChild(const Child& child)
    {
        if (!child.director)
            return;
        if (lastTime)
            return child.director->Advance(Time() - *lastTime);
        // It may have stopped at its end before the jump.
        if (Time() < child.director->Duration())
            child.director->Play();
        child.director->SetTime(Time());
        child.director->Evaluate();
    }

    // Lets go of what `Take` gathered. Each list is emptied before it is walked, so a second call
    // finds nothing to do. A child is first brought up to the clip's end: with a duration of 2,
    // last shown at 1.9 and now at 2.3, it advances by 0.1. After a jump there is no last time,
    // and this step is left out.
    void Release()
    {
        for (const Child& child : std::exchange(children, {})) {
            if (!child.director)
                continue;
            // The clip's last moment is not inside it, and so has yet to be shown.
            if (lastTime && Time() > *lastTime)
                child.director->Advance(std::min(Time(), Duration()) - *lastTime);
            child.director->updateMode = child.mode;
            child.director->Stop();
        }
        for (const Handle<ParticleEmitter>& emitter : std::exchange(emitters, {})) {
            if (emitter)
                emitter->Stop();
        }
        for (const Handle<ITimeControl>& control : std::exchange(controls, {})) {
            if (control)
                control->OnControlTimeStop();
        }
    }

    // Refers to the clip itself and is no copy, so the clip must outlive the behaviour.
    const ControlClip& settings;
    State state = State::Unknown;
    /// Every node that the target names, or the copy of the prefab.
    std::vector<Handle<EngineObject>> objects;
    Handle<EngineObject> copy;
    std::vector<Child> children;
    std::vector<Handle<ParticleEmitter>> emitters;
    std::vector<Handle<ITimeControl>> controls;
    /// Absent when the children must jump to follow.
    std::optional<double> lastTime;
};

class ControlMixer final : public MixerOf<ControlBehaviour> {
public:
    void OnFrame() override
    {
        // Several clips may have one object, so all that let go come first.
        ForEachInput([](ControlBehaviour& input) { input.LeaveIfOutside(); });
        // If one clip ends where the next begins on the same object, leaving second would hide
        // what the next had just shown.
        ForEachInput([](ControlBehaviour& input) { input.FollowIfInside(); });
    }

    void OnGraphStop() override
    {
        ForEachInput([](ControlBehaviour& input) { input.Finish(); });
    }
};

/// Keeps its objects active during its clips, and hidden outside them.
class ActivationMixer final : public TrackMixer {
public:
    // Forgets the last state, so that newly bound objects are set at the next evaluation even if
    // the clips' activity is the same.
    void OnBind() override { shown.reset(); }

    void OnFrame() override
    {
        const bool isActive = Any(Inputs(), &ClipBehaviour::IsActive);
        // Objects are touched only when the answer changes, so a state that others give them in
        // between stands until then. The first evaluation counts as a change, and a track without
        // clips hides its objects.
        if (std::exchange(shown, isActive) == isActive)
            return;
        // A copy, because switching an object may run code that changes the bindings.
        for (const Handle<SceneMember>& object : std::vector(Bindings())) {
            if (object)
                object->SetActive(isActive);
        }
    }

private:
    std::optional<bool> shown;
};

using ActivationTrack = TrackOf<ActivationMixer, BindingType::Object>;

/// Calls a registered method of its track's objects as it is entered.
class CallClip final : public Clip {
public:
    std::string method;
    std::string argument;
    FIELDS(method, argument)

    /// Throws when the object has no component with the method.
    Component& ReceiverOn(EngineObject& object) const
    {
        // The first component with the method wins, and the same search serves the check and the
        // call.
        for (Component* component : object.ComponentsView()) {
            if (ComponentRegistry::FindMethod(*component, method))
                return *component;
        }
        throw std::invalid_argument(fmt::format("\"{}\" has no registered method {}", object.Name(), method));
    }

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;
};

// Entering only marks the call as due; the mixer makes it after the clips' hooks of that
// evaluation.
class CallBehaviour final : public ClipBehaviour {
public:
    void OnEnter() override { isDue = true; }
    bool isDue = false;
};

Ref<ClipBehaviour> CallClip::CreateBehaviour(TimelineDirector&)
{
    return New<CallBehaviour>();
}

class CallMixer final : public MixerOf<CallBehaviour> {
public:
    void OnFrame() override
    {
        ForEachInput([this](CallBehaviour& input) {
            // The mark is taken off before the call, so one entry gives one round of calls even if
            // the method throws.
            if (std::exchange(input.isDue, false))
                Call(static_cast<const CallClip&>(input.GetClip()));
        });
    }

private:
    void Call(const CallClip& clip) const
    {
        for (const Handle<SceneMember>& target : std::vector(Bindings())) {
            if (!target)
                continue;
            // Looked up anew for each call, so no reference to a component is kept between calls.
            Component& receiver = clip.ReceiverOn(*target->GetObject());
            ComponentRegistry::FindMethod(receiver, clip.method)(receiver, clip.argument);
        }
    }
};

class CallTrack final : public TrackOf<CallMixer, BindingType::Object> {
public:
    // Tries each clip's method on the object and lets the exception of `ReceiverOn` through, so a
    // wrong name shows before playing.
    void CheckTarget(EngineObject& object) const override
    {
        for (const Ref<Clip>& clip : clips)
            clip.As<CallClip>()->ReceiverOn(object);
    }
};

} // namespace

REGISTER_CLIP("control", ControlClip, ControlTrack);
REGISTER_CLIP("show", Clip, ActivationTrack);
REGISTER_CLIP("call", CallClip, CallTrack);

Ref<ClipBehaviour> ControlClip::CreateBehaviour(TimelineDirector&)
{
    return New<ControlBehaviour>(*this);
}

std::vector<Ref<Clip>> ControlClip::Expand()
{
    // Without a target, the clip's display name serves as the name that `OnGraphStart` resolves.
    // The clip changes itself here and stays a single clip.
    if (target.name.empty())
        target.name = displayName;
    return {RefTo(this)};
}

Ref<TrackMixer> ControlTrack::CreateMixer(TimelineDirector&)
{
    return New<ControlMixer>();
}

} // namespace Orvel

// The clips by which a timeline talks to the screens, and those that steer it.

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "engine/timeline/behaviours.h"
#include "messages/timeline_messages.h"
#include "sound/sound_manager.h"

namespace Orvel {
namespace {

/// The object for as long as which a clip listens: the one that it names, or else the director's own.
Handle<SceneMember> RootOf(const ObjectReference& root, const TimelineDirector& director)
{
    return root.name.empty() ? Handle<SceneMember>(director.GetObject()) : director.Resolve(root);
}

/// Publishes a `UITimelineMessage` as it is entered.
class PublishMessageClip final : public Clip {
public:
    PublishMessageType type = PublishMessageType::UIEvent;
    std::string id;
    /// Publishes anew after any jump back, and so in each pass of a repeated section.
    bool isLoopReset = false;
    FIELDS(type, id, isLoopReset)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;
};

class PublishMessageClipBehaviour final : public ClipBehaviour {
public:
    explicit PublishMessageClipBehaviour(const PublishMessageClip& settings) : settings(settings) {}

    void OnJump(Jump how, bool wentBack) override
    {
        const bool startsOver = Time() == 0 || (how == Jump::Sought && Time() < 0);
        if (startsOver || (wentBack && settings.isLoopReset))
            isPublished = false;
    }

    void OnFrame() override
    {
        if (!std::exchange(isPublished, true))
            Broker::Publish(UITimelineMessage{settings.type, settings.id, Director().GetObject()});
    }

private:
    const PublishMessageClip& settings;
    bool isPublished = false;
};

Ref<ClipBehaviour> PublishMessageClip::CreateBehaviour(TimelineDirector&)
{
    return New<PublishMessageClipBehaviour>(*this);
}

class SkipTimelineBehaviour final : public ClipBehaviour {
public:
    explicit SkipTimelineBehaviour(Handle<SceneMember> root) : root(root) {}

    /// A message that came while the clip was not playing is forgotten as it starts again.
    void OnPlay() override
    {
        IsSkip = false;
        if (!std::exchange(isInit, true))
            Broker::Receive<SkipTimelineMessage>().Subscribe(this, [this] { IsSkip = static_cast<bool>(root); });
    }

    bool IsSkip = false;

private:
    Handle<SceneMember> root;
    bool isInit = false;
};

/// A section that a `SkipTimelineMessage` cuts short.
class SkipTimelineClip final : public Clip {
public:
    ObjectReference root;
    FIELDS(root)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector& director) override
    {
        return New<SkipTimelineBehaviour>(RootOf(root, director));
    }
};

/// Sends the playhead to the end of the clip that it is in, when that clip has heard a skip.
class SkipTimelineMixerBehaviour final : public MixerOf<SkipTimelineBehaviour> {
public:
    void SetClipEndTime(std::vector<double> endTimes) { skipClipEndTimes = std::move(endTimes); }

    void OnFrame() override
    {
        for (size_t i = 0; i < Inputs().size() && !skipClipEndTimes.empty(); ++i) {
            auto& input = dynamic_cast<SkipTimelineBehaviour&>(*Inputs()[i]);
            if (input.IsActive() && std::exchange(input.IsSkip, false))
                Director().JumpTo(skipClipEndTimes.at(i));
        }
    }

private:
    std::vector<double> skipClipEndTimes;
};

class SkipTimelineTrack final : public Track {
public:
    Ref<TrackMixer> CreateMixer(TimelineDirector&) override
    {
        const auto mixer = New<SkipTimelineMixerBehaviour>();
        mixer->SetClipEndTime(Select(clips, &Clip::End));
        return mixer;
    }
};

class RandomPlayClip final : public Clip {};

/// On coming to any of its clips, plays one of them at random and then returns to the start.
class RandomPlayMixerBehaviour final : public TrackMixer {
public:
    void OnGraphStart() override { timelineDuration = Director().Duration(); }

    void OnFrame() override
    {
        if (canPlay && Any(Inputs(), &ClipBehaviour::IsActive)) {
            canPlay = false;
            currentClip = RandomChoice(GetTrack().clips);
            Director().JumpTo(currentClip->start);
        } else if (!canPlay && Time() >= std::min(currentClip->End(), timelineDuration)) {
            canPlay = true;
            Director().JumpTo(0);
        }
    }

private:
    Ref<Clip> currentClip;
    /// Whether the next of its clips that is come to makes a new choice.
    bool canPlay = true;
    double timelineDuration = 0;
};

using RandomPlayTrack = TrackOf<RandomPlayMixerBehaviour>;

NAMED_ENUM(InitializeType, OnBehaviourPlay, OnGraphStart);

/// A place that a jump can go back to.
class MarkerClip final : public Clip {
public:
    std::string label;
    FIELDS(label)

    std::vector<Ref<Clip>> Expand() override
    {
        displayName = "● " + label;
        return {RefTo(this)};
    }
};

/// Sends the playhead to a marker, until a `TimeMachineExitMessage` lets it pass.
class JumpClip : public Clip {
public:
    std::string marker;
    /// From when it listens for that message.
    InitializeType initType = InitializeType::OnBehaviourPlay;
    ObjectReference root;
    FIELDS(marker, initType, root)

    std::vector<Ref<Clip>> Expand() override
    {
        displayName = "↩︎  " + marker;
        return {RefTo(this)};
    }
    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector& director) override;
};

/// Stands for a marker at its start and a jump at its end.
class LoopClip final : public JumpClip {
public:
    LoopClip() { initType = InitializeType::OnGraphStart; }

    std::vector<Ref<Clip>> Expand() override
    {
        if (duration <= 0)
            throw std::invalid_argument("it needs an end after its start");
        const auto first = New<MarkerClip>();
        first->label = marker = fmt::format("{} s", start);
        first->start = start;
        start += std::exchange(duration, 0);
        return Concat(first->Expand(), JumpClip::Expand());
    }
};

class TimeMachineBehaviour final : public ClipBehaviour {
public:
    TimeMachineBehaviour(const JumpClip& settings, Handle<SceneMember> root) : settings(settings), root(root) {}

    void OnGraphStart() override
    {
        if (settings.initType == InitializeType::OnGraphStart)
            Initialize();
    }
    void OnPlay() override { Initialize(); }

    void JumpUnlessReleased(const std::map<std::string, double>& markerClips)
    {
        if (!IsActive() || isExit)
            return;
        if (const auto marker = markerClips.find(settings.marker); marker != markerClips.end()) {
            Director().JumpTo(marker->second);
            Broker::Publish(TimeMachineCountMessage{++count});
        }
    }

private:
    void Initialize()
    {
        if (std::exchange(isInit, true))
            return;
        Broker::Receive<TimeMachineExitMessage>().Subscribe(this, [this](const TimeMachineExitMessage& message) {
            if (root)
                isExit = message.IsExit;
        });
    }

    const JumpClip& settings;
    Handle<SceneMember> root;
    bool isExit = false;
    bool isInit = false;
    int32_t count = 0;
};

Ref<ClipBehaviour> JumpClip::CreateBehaviour(TimelineDirector& director)
{
    return New<TimeMachineBehaviour>(*this, RootOf(root, director));
}

class TimeMachineMixerBehaviour final : public TrackMixer {
public:
    void OnGraphStart() override
    {
        for (const Ref<Clip>& clip : GetTrack().clips) {
            if (const auto marker = clip.As<MarkerClip>())
                markerClips.emplace(marker->label, marker->start);
        }
    }

    void OnFrame() override
    {
        for (const Ref<ClipBehaviour>& input : Inputs()) {
            if (auto* jump = dynamic_cast<TimeMachineBehaviour*>(input.Get()))
                jump->JumpUnlessReleased(markerClips);
        }
    }

private:
    /// The first marker of a label counts.
    std::map<std::string, double> markerClips;
};

using TimeMachineTrack = TrackOf<TimeMachineMixerBehaviour>;

class PlaySeBehaviour final : public ClipBehaviour {
public:
    explicit PlaySeBehaviour(std::string cueName) : cueName(std::move(cueName)) {}

    void OnEnter() override
    {
        if (cueName.empty() || !std::exchange(canPlay, false))
            return;
        if (const auto soundManager = ComponentLocator::GetOrNull<SoundManager>())
            soundManager->PlaySE(cueName);
    }

private:
    std::string cueName;
    bool canPlay = true;
};

/// A sound effect, which is heard once however often its section repeats.
class PlaySeClip final : public Clip {
public:
    std::string cueName;
    FIELDS(cueName)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override { return New<PlaySeBehaviour>(cueName); }
};

class PlaySeTrack final : public Track {};

} // namespace

REGISTER_CLIP("cue", PublishMessageClip, Track);
REGISTER_CLIP("skip", SkipTimelineClip, SkipTimelineTrack);
REGISTER_CLIP("random", RandomPlayClip, RandomPlayTrack);
REGISTER_CLIP("marker", MarkerClip, TimeMachineTrack);
REGISTER_CLIP("jump", JumpClip, TimeMachineTrack);
REGISTER_CLIP("loop", LoopClip, TimeMachineTrack);
REGISTER_CLIP("sound", PlaySeClip, PlaySeTrack);

} // namespace Orvel

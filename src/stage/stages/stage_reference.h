#pragma once

#include "engine/scene/component.h"
#include "stage/stages/stage_messages.h"

namespace Orvel {

class Renderer3D;

/// What a stage scene offers its timelines: the objects that tracks and camera cuts bind by name.
class StageReference final : public Component {
public:
    const Orvel::Bindings& Bindings() const { return bindings; }
    /// Applies the setting's fog and main replacements to the stage at once.
    void SetupStageCustomSetting(const StageOverrideSetting& setting);

    void OnWake() override;

private:
    /// Roots whose nodes tracks may bind.
    std::vector<Handle<Transform>> bindTargets;
    /// Roots whose nodes control clips may bind.
    std::vector<Handle<Transform>> bindClipTargets;
    /// Made from the two lists of roots when the content gives none.
    Orvel::Bindings bindings;
    /// What a song's setting may change.
    std::vector<Handle<Renderer3D>> overrideSettingTargets;
    FIELDS(bindTargets, bindClipTargets, bindings, overrideSettingTargets)
};

/// Gathers the directors of a stage's timeline: the stage's own, one for each dance position's motion and one for its
/// costume's, and the sub stage's.
class StageTimelineDirectorReference final : public Component {
public:
    void Bind(const StageTimelineDirectorBindMessage& message);
    /// Empty, after a log, for a kind that it does not know.
    std::span<const Handle<TimelineDirector>>
    GetBindableTargetTimelineDirectors(StageTimelineDirectorBindTargetType type) const;
    /// A position outside the directors is ignored.
    void SetAvatarAnimation(int32_t positionIndex, Ref<TimelineAsset> timeline, std::span<const BindInfo> binds);
    void SetCostumeAnimation(int32_t positionIndex, Ref<TimelineAsset> timeline, std::span<const BindInfo> binds);
    void SetSubTrack(Ref<TimelineAsset> timeline);
    /// Unbinds every output of the director's timeline.
    static void Clear(Handle<TimelineDirector> director);

    void OnWake() override;

private:
    static void SetAnimation(std::span<const Handle<TimelineDirector>> directors, int32_t positionIndex,
                             Ref<TimelineAsset> timeline, std::span<const BindInfo> binds);

    std::vector<Handle<TimelineDirector>> stageTimelineDirectors;
    std::vector<Handle<TimelineDirector>> avatarTimelineDirectors;
    std::vector<Handle<TimelineDirector>> costumeTimelineDirectors;
    std::vector<Handle<TimelineDirector>> subStageTimelineDirectors;
    FIELDS(stageTimelineDirectors, avatarTimelineDirectors, costumeTimelineDirectors, subStageTimelineDirectors)
};

/// The sub stage's counterpart of `StageReference`.
class SubStageReference final : public Component {
public:
    static constexpr std::string_view PrefixSubModel = "bgMod_";

    /// The object's name without the prefix.
    std::string SubStageName() const;

    void OnWake() override;

private:
    std::vector<Handle<Transform>> bindTargets;
    Orvel::Bindings bindings;
    /// Every renderer below it, unless the content says otherwise.
    std::vector<Handle<Renderer3D>> overrideSettingTargets;
    FIELDS(bindTargets, bindings, overrideSettingTargets)
};

} // namespace Orvel

/*
 * Connects a stage's objects with the timelines that animate them, and with the settings of a
 * song. The stage and sub stage references hold bindings and, when asked by message, publish them
 * marked Main or Sub. The director reference receives them and applies them to its directors of
 * that kind. It also swaps the timelines of single dance positions and of the sub stage. On a
 * custom setting message, the two stage references pass their renderers to the setting, which does
 * the replacing.
 */
#include "stage/stages/stage_reference.h"

#include "base/log.h"
#include "base/text/text.h"
#include "engine/reactive/broker.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "stage/stages/stage_override_setting.h"

namespace Orvel {

REGISTER_COMPONENT(StageReference);
REGISTER_COMPONENT(StageTimelineDirectorReference);
REGISTER_COMPONENT(SubStageReference);

void StageReference::OnWake()
{
    // The roots are used only if the content gives neither kind of binding. Content with clip
    // bindings alone gets no track bindings from the roots. The flag tells Setup which kind to
    // make: false for tracks, true for clips.
    if (!bindings.AnyBindings() && !bindings.AnyBindingClips()) {
        bindings.Setup(bindTargets, false);
        bindings.Setup(bindClipTargets, true);
    }
    Broker::Receive<StageTimelineObjectBindStartMessage>().Subscribe(this, [this] {
        // Sent on request rather than at wake, so the directors' component has had the chance to
        // subscribe first.
        Broker::Publish(StageTimelineDirectorBindMessage{bindings, StageTimelineDirectorBindTargetType::Main});
    });
    Broker::Receive<StageCustomSettingMessage>().Subscribe(this, [this](const StageCustomSettingMessage& message) {
        SetupStageCustomSetting(*message.StageCustomSetting);
    });
}

void StageReference::SetupStageCustomSetting(const StageOverrideSetting& setting)
{
    setting.OverrideMain(overrideSettingTargets);
}

void StageTimelineDirectorReference::OnWake()
{
    Broker::Receive<StageTimelineDirectorBindMessage>().Subscribe(this, [this](const auto& message) { Bind(message); });
    Broker::Receive<StageAvatarTimelineDirectorSetMessage>().Subscribe(this, [this](const auto& message) {
        SetAvatarAnimation(message.PositionIndex, message.Timeline, message.Binds);
    });
    Broker::Receive<StageCostumeTimelineDirectorSetMessage>().Subscribe(this, [this](const auto& message) {
        SetCostumeAnimation(message.PositionIndex, message.Timeline, message.Binds);
    });
    Broker::Receive<StageSubTimelineSetToMainMessage>().Subscribe(
        this, [this](const StageSubTimelineSetToMainMessage& message) { SetSubTrack(message.Timeline); });
}

void StageTimelineDirectorReference::Bind(const StageTimelineDirectorBindMessage& message)
{
    const Orvel::Bindings& bindings = message.Bindings;
    // Leaves before the directors are looked up, so an empty message does nothing and logs
    // nothing, whatever its target type.
    if (!bindings.AnyBindings() && !bindings.AnyBindingClips())
        return;
    const auto targets = GetBindableTargetTimelineDirectors(message.BindTargetType);
    if (bindings.AnyBindings())
        BindTrackTimeline::Bind(targets, bindings.bindInfos);
    if (bindings.AnyBindingClips())
        BindClipTimeline::Bind(targets, bindings.bindClipInfos);
}

// The span looks into this component's own lists, so it must not be kept beyond the component's
// life or a change to the list.
std::span<const Handle<TimelineDirector>>
StageTimelineDirectorReference::GetBindableTargetTimelineDirectors(StageTimelineDirectorBindTargetType type) const
{
    switch (type) {
    case StageTimelineDirectorBindTargetType::Main: return stageTimelineDirectors;
    case StageTimelineDirectorBindTargetType::Sub: return subStageTimelineDirectors;
    }
    LogError("TargetType {0} is not implemented", ToInt(type));
    return {};
}

void StageTimelineDirectorReference::SetAvatarAnimation(int32_t positionIndex, Ref<TimelineAsset> timeline,
                                                        std::span<const BindInfo> binds)
{
    SetAnimation(avatarTimelineDirectors, positionIndex, std::move(timeline), binds);
}

void StageTimelineDirectorReference::SetCostumeAnimation(int32_t positionIndex, Ref<TimelineAsset> timeline,
                                                         std::span<const BindInfo> binds)
{
    SetAnimation(costumeTimelineDirectors, positionIndex, std::move(timeline), binds);
}

void StageTimelineDirectorReference::SetAnimation(std::span<const Handle<TimelineDirector>> directors,
                                                  int32_t positionIndex, Ref<TimelineAsset> timeline,
                                                  std::span<const BindInfo> binds)
{
    // With 5 directors, positions 0 to 4 pass, while -1 and 5 leave all directors as they are. The
    // signed size keeps the comparison right for negative positions.
    if (positionIndex < 0 || positionIndex >= std::ssize(directors))
        return;
    const Handle<TimelineDirector> director = directors[positionIndex];
    // The order matters. Clear finds the tracks through the director's current asset, so it must
    // run before the asset is replaced, or the old bindings would stay. The binds come last
    // because they belong to the new timeline.
    Clear(director);
    director->SetAsset(std::move(timeline));
    for (const BindInfo& bind : binds)
        BindTrackTimeline::Bind(director, bind);
}

// All sub directors lose their bindings, but only the first gets the new timeline. It starts
// unbound: its bindings come separately, through a bind message of the Sub kind.
void StageTimelineDirectorReference::SetSubTrack(Ref<TimelineAsset> timeline)
{
    for (const Handle<TimelineDirector>& director : subStageTimelineDirectors)
        Clear(director);
    if (subStageTimelineDirectors.empty())
        return LogWarning("No sub TimelineDirector is attached, so the sub one does not play.");
    subStageTimelineDirectors.front()->SetAsset(std::move(timeline));
}

void StageTimelineDirectorReference::Clear(Handle<TimelineDirector> director)
{
    // Without an asset there are no tracks to go through. The asset itself stays on the director,
    // and only its bindings are emptied.
    if (!director->Asset())
        return;
    for (const Ref<Track>& track : director->Asset()->OutputTracks())
        director->SetBinding(track, nullptr);
}

std::string SubStageReference::SubStageName() const
{
    // An object named bgMod_hall gives hall. The result is the key by which a song's setting finds
    // this sub stage's replacements, so renaming the object changes which ones it gets.
    return Replace(ObjectName(), PrefixSubModel, "");
}

void SubStageReference::OnWake()
{
    // With no roots given, the object itself becomes the root, so the nodes under it can be bound.
    // Unlike the main stage, a sub stage has no roots for clips, and only track bindings are made
    // here.
    if (bindTargets.empty())
        bindTargets.push_back(GetTransform());
    if (!bindings.AnyBindings())
        bindings.Setup(bindTargets, false);
    Broker::Receive<StageSubTimelineObjectBindStartMessage>().Subscribe(this, [this] {
        Broker::Publish(StageTimelineDirectorBindMessage{bindings, StageTimelineDirectorBindTargetType::Sub});
    });
    // Inactive renderers are included so that parts hidden at wake are replaced too. The list is
    // gathered once, and renderers added later are not in it.
    if (overrideSettingTargets.empty())
        overrideSettingTargets = GetComponentsInChildren<Renderer3D>(Inactive::Include);
    Broker::Receive<StageCustomSettingMessage>().Subscribe(this, [this](const StageCustomSettingMessage& message) {
        message.StageCustomSetting->OverrideSubStage(SubStageName(), overrideSettingTargets);
    });
}

} // namespace Orvel

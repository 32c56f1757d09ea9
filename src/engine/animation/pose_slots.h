#pragma once

#include "engine/animation/motion_clip.h"
#include "engine/scene/handle.h"

#include <memory>

namespace Orvel {

class SkinnedMeshRenderer;
class Transform;

/// The values that an animator's clips move (a node's position, rotation or scale, or one blend-shape weight), and how
/// their clips blend into them. Built as clips are first played, so that a frame neither searches nor allocates.
class PoseSlots {
public:
    /// Where the channels of one clip write.
    struct Binding {
        const MotionClip* clip = nullptr;
        /// For each channel, its first slot (a blend-shape channel has one a shape), or -1 where nothing matched.
        std::vector<int> channelSlots;
        /// The structure's version when its slots were last known to be alive: they can die only as it changes.
        uint64_t checkedIn = ~uint64_t{0};
    };

    /// The first node of that name under `root`, `root` included, depth first.
    static Handle<Transform> FindNode(Transform& root, std::string_view name);

    /// The clip's binding under `root`, made on first use and made again once a node that it moved has gone.
    const Binding& Bind(Transform& root, const MotionClip& clip);
    /// Forgets every binding, so that the next use finds the nodes anew.
    void Clear();

    /// Poses the clip's nodes at that time, `weight` of the way from what they show.
    void SampleInto(const Binding& binding, const MotionClip& clip, float time, float weight);

    /// A blended pose: `BeginPose`, then for each layer `BeginLayer`, its clips by their weights, and `EndLayer`;
    /// `EndPose` writes what the layers moved.
    void BeginPose();
    void BeginLayer();
    void Accumulate(const Binding& binding, const MotionClip& clip, float time, float weight);
    void EndLayer(float layerWeight);
    void EndPose();

    int SlotCount() const { return static_cast<int>(slots.size()); }

private:
    struct Slot {
        Handle<Transform> transform;
        Handle<SkinnedMeshRenderer> renderer;
        int shape = -1;
        MotionProperty property = MotionProperty::Position;
        /// As the slot was found: what shows where no layer moves it.
        Vector4 rest{0};
        Vector4 value{0};
        Vector4 layerSum{0};
        float layerWeight = 0;
        bool inLayer = false;
        bool moved = false;

        bool IsAlive() const;
        Vector4 Read() const;
        void Write(Vector4 numbers) const;
    };

    int SlotFor(Transform& node, MotionProperty property, int shape, const Handle<SkinnedMeshRenderer>& renderer);
    void Rebuild(Binding& binding, Transform& root);
    bool IsStale(const Binding& binding) const;
    /// Samples each channel of the clip and hands each of its slots the value for it.
    template <class Visit>
    void ForEachValue(const Binding& binding, const MotionClip& clip, float time, Visit visit);

    std::vector<Slot> slots;
    std::vector<std::unique_ptr<Binding>> bindings;
    std::vector<int> layerSlots;
    std::vector<float> scratch;
};

} // namespace Orvel

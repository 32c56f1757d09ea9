/*
 * Pairs the rewards of a draw with the grid's slots by index, and ties timeline tracks to them by
 * the slot's object name.
 */
#include "town/lottery/result/gacha_result_slots.h"

#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_director.h"
#include "stage/timeline/timeline_bindings.h"
#include "town/lottery/result/gacha_result_icon.h"

namespace Orvel::Lottery {
namespace {

// Clears the binding of every output track with that name, not just the first.
void UnbindTracks(TimelineDirector& timeline, const std::string& name)
{
    if (!timeline.Asset())
        return;
    for (const Ref<Track>& track : timeline.Asset()->OutputTracks())
        if (track->name == name)
            timeline.SetBinding(track, {});
}

} // namespace

void BindResultSlots(const Handle<TimelineDirector>& timeline, const std::vector<Handle<EngineObject>>& slots,
                     const std::vector<Handle<GachaResultIcon>>& icons)
{
    for (size_t i = 0; i < slots.size(); ++i) {
        const Handle<EngineObject>& slot = slots[i];
        // With 10 slots and 3 icons, slots 0 to 2 are bound and 3 to 9 are switched off and
        // unbound, which also clears what a larger draw left behind. Icons beyond the last slot
        // are ignored.
        const bool isUsed = i < icons.size();
        slot->SetActive(isUsed);
        if (isUsed)
            BindTrackTimeline::Bind(timeline, BindInfo(slot->ObjectName(), icons[i]->GetTransform()));
        else
            UnbindTracks(*timeline, slot->ObjectName());
    }
}

} // namespace Orvel::Lottery

/*
 * Answers questions about a timeline's tree of tracks, and supplies the plain behaviour and mixer
 * for clips and tracks that override neither. Flatten walks the tree, and the track lists, the
 * search by name and the duration all rest on it. Each call walks the tree afresh, so changes to
 * the asset show at once.
 */
#include "engine/timeline/timeline_asset.h"

#include "base/containers/collections.h"
#include "engine/layout/markup.h"
#include "engine/timeline/behaviours.h"

namespace Orvel {
namespace {

enum class Muted { Skip, Include };

std::vector<Ref<Track>> Flatten(const std::vector<Ref<Track>>& tracks, Muted muted)
{
    std::vector<Ref<Track>> outputs;
    for (const Ref<Track>& track : tracks) {
        // Skipping comes before the descent, so a muted group takes its children with it, even
        // those not muted themselves.
        if (track->muted && muted == Muted::Skip)
            continue;
        if (!track->IsGroup())
            outputs.push_back(track);
        Append(outputs, Flatten(track->children, muted));
    }
    return outputs;
}

} // namespace

Ref<ClipBehaviour> Clip::CreateBehaviour(TimelineDirector&)
{
    return New<ClipBehaviour>();
}

void Clip::ReadRest(const Markup& rest)
{
    if (!rest.attributes.empty())
        rest.Fail(fmt::format("<{}> has no attribute \"{}\"", rest.tag, rest.attributes.front().name));
    if (!rest.children.empty())
        rest.Fail(fmt::format("<{}> holds no elements", rest.tag));
}

Ref<TrackMixer> Track::CreateMixer(TimelineDirector&)
{
    return New<TrackMixer>();
}

double TimelineAsset::Duration() const
{
    if (fixedDuration)
        return *fixedDuration;
    // Clips that end at 2 and 5 give 5, and a muted one that ends at 8 does not count. With no
    // clips it is 0.
    double end = 0;
    for (const Ref<Track>& track : UnmutedTracks()) {
        for (const Ref<Clip>& clip : track->clips)
            end = std::max(end, clip->End());
    }
    return end;
}

std::vector<Ref<Track>> TimelineAsset::OutputTracks() const
{
    return Flatten(rootTracks, Muted::Include);
}

std::vector<Ref<Track>> TimelineAsset::UnmutedTracks() const
{
    return Flatten(rootTracks, Muted::Skip);
}

// Finds muted tracks too, but never a group.
Ref<Track> TimelineAsset::FindTrack(std::string_view trackName) const
{
    return FindEquals(OutputTracks(), &Track::name, trackName);
}

} // namespace Orvel

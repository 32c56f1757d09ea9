/*
 * Turns a `<timeline>` element into a `TimelineAsset` with its tracks and clips, and notes which
 * nodes its names refer to. A static initializer registers the reader for `BoundTimeline`, and
 * kinds of clip are looked up by tag in a table that `ClipKind::Add` fills. `Read` works on its
 * own copy of the markup: theme values and conditions come first, then each step takes away the
 * attributes it understands, so that a leftover can be reported. Clips with no known length are
 * gathered on the way and get their duration last, once the others are placed.
 */
#include "base/containers/collections.h"
#include "engine/layout/markup.h"
#include "engine/layout/theme.h"
#include "engine/layout/values.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/behaviours.h"

namespace Orvel {
namespace {

// Built on first use, so that `ClipKind::Add` may run during static initialization in any order.
// `std::less<>` allows a lookup by `string_view` without making a string.
std::map<std::string, ClipKind, std::less<>>& ClipKinds()
{
    static std::map<std::string, ClipKind, std::less<>> kinds;
    return kinds;
}

/// Removes the attribute, so that what is left over in the end is what nobody knew.
std::optional<std::string> TakeAttribute(Markup& element, std::string_view name)
{
    const std::string* found = element.Find(name);
    // Copied before the erase, because `found` points into the attributes.
    const std::optional<std::string> value = found ? std::optional(*found) : std::nullopt;
    std::erase_if(element.attributes, [&](const Markup::Attribute& attribute) { return attribute.name == name; });
    return value;
}

/// Fills in the theme's values, and leaves out the elements whose `if` says so.
void Prepare(Markup& element)
{
    for (auto& [name, text] : element.attributes)
        element.Blame(name, [&] { text = Theme::Current().Substitute(text); });
    // A dropped child takes everything below it along, so nothing in there is substituted or read.
    // Only an empty text or exactly `false` drops it; `0` keeps it.
    std::erase_if(element.children, [](const Markup& child) {
        const std::string* condition = child.Find("if");
        return condition && (condition->empty() || *condition == "false");
    });
    for (Markup& child : element.children) {
        // Otherwise `RequireAllRead` would report the `if` as unknown.
        TakeAttribute(child, "if");
        Prepare(child);
    }
}

// Call this after everything known has been taken. It looks at the attributes of this one element,
// not at its children.
void RequireAllRead(const Markup& element)
{
    if (!element.attributes.empty())
        element.Fail(fmt::format("<{}> has no attribute \"{}\"", element.tag, element.attributes.front().name));
}

const ClipKind& KindOf(std::string_view tag, const Markup& place)
{
    const auto kind = ClipKinds().find(tag);
    // Relies on `Fail` not returning, as `kind` is dereferenced right after.
    if (kind == ClipKinds().end())
        place.Fail(fmt::format("there is no kind of clip <{}>", tag));
    return kind->second;
}

/// Reads one `<timeline>`, and in a layout ties the names in it to the nodes.
class TimelineReader {
public:
    TimelineReader(BoundTimeline& timeline, const FieldReader& reader) : timeline(timeline), reader(reader) {}

    // Takes the markup by value, since reading it removes attributes and children.
    void Read(Markup root)
    {
        Prepare(root);
        // Replaces the whole record, so references from an earlier read are gone too.
        timeline = {.asset = New<TimelineAsset>()};
        TimelineAsset& asset = *timeline.asset;
        asset.fixedDuration = TakeValue<double>(root, "duration");
        RequireAllRead(root);
        asset.rootTracks = ReadTracks(root);

        double end = 0;
        for (const Ref<Track>& track : asset.OutputTracks()) {
            for (const Ref<Clip>& clip : track->clips)
                end = std::max(end, clip->End());
        }
        // These clips run to the fixed duration, or else to the latest end found. With an end of
        // 4, one that starts at 3 lasts 1; with a fixed duration of 2 it would get -1, which
        // becomes 0.
        for (const Ref<Clip>& clip : openEnded)
            clip->duration = std::max(asset.fixedDuration.value_or(end) - clip->start, 0.0);
    }

private:
    template <class T>
    std::optional<T> TakeValue(Markup& element, std::string_view name) const
    {
        // Stays empty if the attribute is absent, so callers can tell that from a given zero.
        std::optional<T> value;
        if (const std::optional<std::string> text = TakeAttribute(element, name))
            element.Blame(name, [&] { reader.ReadAttribute(*text, TypeOf<T>(), &value.emplace()); });
        return value;
    }

    std::vector<Ref<Track>> ReadTracks(Markup& parent)
    {
        std::vector<Ref<Track>> tracks;
        // Loose clips with the same track type and target share one track, which stands where the
        // first of them stood. The map lasts for one call, so clips in a group do not join tracks
        // outside it.
        std::map<std::pair<std::type_index, std::string>, Ref<Track>> tracksOfLooseClips;
        for (Markup& element : parent.children) {
            if (element.tag == "group" || element.tag == "track") {
                tracks.push_back(element.tag == "group" ? ReadGroup(element) : ReadTrack(element));
                continue;
            }
            const ClipKind& kind = KindOf(element.tag, element);
            const std::string target = element.Find("target") ? *element.Find("target") : "";
            // A reference into the map, so the assignment below also files the new track for later
            // clips.
            Ref<Track>& track = tracksOfLooseClips[{*kind.trackType, target}];
            if (!track) {
                track = tracks.emplace_back(kind.createTrack());
                track->name = target.empty() ? element.tag : target;
            }
            // On a track that binds nothing, `target` stays on the element for the clip to read.
            if (track->ExpectedBinding() != BindingType::None) {
                track->target = element.Require("target");
                TakeAttribute(element, "target");
            }
            ReadClip(element, kind, *track);
        }
        return tracks;
    }

    Ref<Track> ReadGroup(Markup& element)
    {
        const Ref<Track> group = New<GroupTrack>();
        ReadNameAndMute(element, *group);
        // A group takes no `target`, so one given here is reported as unknown.
        RequireAllRead(element);
        group->children = ReadTracks(element);
        return group;
    }

    Ref<Track> ReadTrack(Markup& element)
    {
        if (element.children.empty())
            element.Fail("a track needs a clip");
        // The first clip decides the type of the track, which is why an empty track is refused
        // above.
        const ClipKind& kind = KindOf(element.children.front().tag, element);
        const Ref<Track> track = kind.createTrack();
        track->target = TakeAttribute(element, "target").value_or("");
        // Set before `ReadNameAndMute`, which keeps the present name when there is no `name`.
        track->name = track->target;
        ReadNameAndMute(element, *track);
        // The cast to `void*` gives the address of the complete object, not of its `Track` base.
        ReadFields(element, kind.trackFields(*track), dynamic_cast<void*>(track.Get()));
        RequireAllRead(element);

        for (Markup& child : element.children) {
            const ClipKind& childKind = KindOf(child.tag, child);
            // Compares track types rather than tags, so different kinds of clip can share a track.
            if (*childKind.trackType != *kind.trackType)
                child.Fail(fmt::format("<{}> cannot share a track with <{}>", child.tag, element.children.front().tag));
            ReadClip(child, childKind, *track);
        }
        return track;
    }

    void ReadNameAndMute(Markup& element, Track& track) const
    {
        track.name = TakeAttribute(element, "name").value_or(track.name);
        track.muted = TakeValue<bool>(element, "muted").value_or(false);
    }

    void ReadClip(Markup& element, const ClipKind& kind, Track& track)
    {
        const Ref<Clip> clip = kind.createClip();
        clip->displayName =
            TakeAttribute(element, "name").value_or(element.Find("target") ? *element.Find("target") : "");
        // Asked before `ReadTimes`, which takes `at` away.
        const bool isInstant = element.Find("at");
        std::optional<double> duration = ReadTimes(element, *clip);
        ReadFields(element, kind.clipFields(*clip), dynamic_cast<void*>(clip.Get()));
        clip->ReadRest(element);

        // A duration in the markup wins over the natural one. With neither, an instant clip keeps
        // 0 and any other waits for the end of `Read`.
        if (!duration)
            duration = clip->NaturalDuration();
        if (!duration && !isInstant)
            openEnded.push_back(clip);
        clip->duration = duration.value_or(0);

        element.Blame(element.tag, [&] {
            Append(track.clips, clip->Expand());
            // `Tie` answers nothing when the reader has no nodes, and then no target is checked.
            for (const Handle<EngineObject>& target : Tie(track.target))
                track.CheckTarget(*target);
        });
    }

    /// Answers the duration, if the element gives one.
    std::optional<double> ReadTimes(Markup& element, Clip& clip) const
    {
        const std::optional<double> instant = TakeValue<double>(element, "at");
        // With `at`, a `from` is not taken and stays on the element for the later steps. The same
        // goes for `for` when there is a `to`.
        clip.start = instant ? *instant : TakeValue<double>(element, "from").value_or(0);
        clip.blendIn = TakeValue<double>(element, "blendIn").value_or(0);
        clip.blendOut = TakeValue<double>(element, "blendOut").value_or(0);

        const std::optional<double> end = TakeValue<double>(element, "to");
        // `from` 1 and `to` 3.5 give 2.5, while `from` 1 and `for` 2 give 2.
        const std::optional<double> duration = end ? *end - clip.start : TakeValue<double>(element, "for");
        // The finite check is needed for NaN, which would pass both comparisons.
        if (!std::isfinite(clip.start + duration.value_or(0)) || clip.start < 0 || duration.value_or(0) < 0)
            element.Fail("a clip cannot start before 0, or end before it starts");
        return duration;
    }

    /// Takes the attributes and the elements that are fields of the record.
    void ReadFields(Markup& element, std::span<const Field> fields, void* record)
    {
        for (const Field& field : fields) {
            void* value = field.In(record);
            if (const std::optional<std::string> text = TakeAttribute(element, field.name)) {
                element.Blame(field.name, [&] {
                    if (*field.type->id != typeid(ObjectReference))
                        return reader.ReadAttribute(*text, *field.type, value);
                    // Only the name is stored in the field; the nodes go into the timeline's
                    // references through `Tie`.
                    static_cast<ObjectReference*>(value)->name = *text;
                    Tie(*text);
                });
            }
            const auto isOfField = [&](const Markup& child) { return child.tag == field.name; };
            for (const Markup& child : Where(element.children, isOfField))
                reader.ReadElement(child, *field.type, value);
            // Removed so that what remains of a track's children can be read as clips.
            std::erase_if(element.children, isOfField);
        }
    }

    /// Has the director know the nodes that have those ids.
    std::vector<Handle<EngineObject>> Tie(const std::string& ids)
    {
        if (ids.empty() || !reader.HasNodes())
            return {};
        const std::vector<Handle<EngineObject>> nodes = reader.FindObjects(ids);
        // Clips that repeat the same text share one reference, but each call still answers the
        // nodes.
        if (!AnyEquals(timeline.references, &BoundTimeline::Reference::name, ids))
            timeline.references.push_back({ids, {nodes.begin(), nodes.end()}});
        return nodes;
    }

    BoundTimeline& timeline;
    const FieldReader& reader;
    // Filled by `ReadClip` and settled by `Read`. It is never cleared, so a reader serves for one
    // timeline.
    std::vector<Ref<Clip>> openEnded;
};

[[maybe_unused]] const bool timelineReaderKnown = LayoutValues::AddElementReader(
    typeid(BoundTimeline), [](const Markup& element, void* timeline, const FieldReader& reader) {
        TimelineReader(*static_cast<BoundTimeline*>(timeline), reader).Read(element);
    });

} // namespace

bool ClipKind::Add(std::string_view tag, const ClipKind& kind)
{
    // On a duplicate tag `emplace` keeps the first kind, and this throws.
    if (!ClipKinds().emplace(tag, kind).second)
        throw std::logic_error(fmt::format("Two kinds of clip are registered as '{}'", tag));
    return true;
}

} // namespace Orvel

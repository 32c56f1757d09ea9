/*
 * Samples keyframed channels, thins out keys that add nothing, and measures, hashes and checks
 * whole clips. A channel's keys lie flat in one list, with `Width()` as the stride that sampling,
 * thinning and checking share. `Sample` and `Length` rely on ascending times without testing for
 * them; `Validate` is what tests, so it belongs before the first use of a clip. `DropHeldKeys`
 * rewrites its channel in place, while the rest only read.
 */
#include "engine/animation/motion_clip.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace Orvel {

// A blend-shape channel without shapes has width 0, on which `Sample` and `DropHeldKeys` return
// early.
int MotionChannel::Width() const
{
    switch (property) {
    case MotionProperty::Rotation: return 4;
    case MotionProperty::BlendShapes: return static_cast<int>(shapes.size());
    case MotionProperty::Position:
    case MotionProperty::Scale: break;
    }
    return 3;
}

// Leaves `out` untouched when there are no keys, no width or too little room.
void MotionChannel::Sample(float time, std::span<float> out) const
{
    const size_t width = static_cast<size_t>(Width());
    if (times.empty() || width == 0 || out.size() < width)
        return;
    const auto key = [&](size_t index) { return std::span<const float>(values).subspan(index * width, width); };
    const auto copy = [&](std::span<const float> from) { std::copy(from.begin(), from.end(), out.begin()); };

    // The first key strictly later than `time`, so a time that falls on a key uses that key, and
    // of several keys at one time the last wins: with times 0, 1, 1, 2, time 1 gives `next` 3 and
    // starts from key 2.
    const size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    if (next == 0)
        return copy(key(0));
    if (next == times.size() || interpolation == MotionInterpolation::Step)
        return copy(key(next - 1));

    // Keys at 1 and 3 sampled at 1.5 give t = 0.25, so values 10 and 20 come out as 12.5.
    const float span = times[next] - times[next - 1];
    const float t = span > 0 ? (time - times[next - 1]) / span : 1.0f;
    const std::span<const float> from = key(next - 1);
    const std::span<const float> to = key(next);
    if (property == MotionProperty::Rotation) {
        // Keys store xyzw, but this constructor takes w first. `slerp` goes the shorter way round,
        // even between keys of opposite sign.
        const glm::quat a(from[3], from[0], from[1], from[2]);
        const glm::quat b(to[3], to[0], to[1], to[2]);
        const glm::quat q = glm::normalize(glm::slerp(a, b, t));
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        return;
    }
    for (size_t i = 0; i < width; ++i)
        out[i] = from[i] + (to[i] - from[i]) * t;
}

void MotionChannel::DropHeldKeys()
{
    const size_t width = static_cast<size_t>(Width());
    const size_t count = times.size();
    if (width == 0 || count < 3 || values.size() != count * width)
        return;
    // Compares exactly: a quaternion and its negation count as different here, though they are one
    // rotation.
    const auto same = [&](size_t a, size_t b) {
        return std::equal(values.begin() + static_cast<ptrdiff_t>(a * width),
                          values.begin() + static_cast<ptrdiff_t>((a + 1) * width),
                          values.begin() + static_cast<ptrdiff_t>(b * width));
    };
    // A linear key must equal both neighbours, since the last key of a run is where the next
    // change starts: values 5, 5, 5, 5, 8 keep keys 0, 3 and 4. A stepped key need only equal the
    // one before, which keeps 0 and 4.
    const auto changesNothing = [&](size_t key) {
        return same(key, key - 1) && (interpolation == MotionInterpolation::Step || same(key, key + 1));
    };
    // The 1 is the first key and the last is added after the loop, so a channel with nothing to
    // drop returns before anything is copied.
    size_t kept = 1;
    for (size_t key = 1; key + 1 < count; ++key)
        kept += changesNothing(key) ? 0 : 1;
    if (++kept == count)
        return;
    // Judged against the keys as they were, so that a run keeps both its ends.
    std::vector<float> keptTimes;
    std::vector<float> keptValues;
    keptTimes.reserve(kept);
    keptValues.reserve(kept * width);
    for (size_t key = 0; key < count; ++key) {
        if (key != 0 && key + 1 != count && changesNothing(key))
            continue;
        keptTimes.push_back(times[key]);
        keptValues.insert(keptValues.end(), values.begin() + static_cast<ptrdiff_t>(key * width),
                          values.begin() + static_cast<ptrdiff_t>((key + 1) * width));
    }
    times = std::move(keptTimes);
    values = std::move(keptValues);
}

float MotionClip::Length() const
{
    float length = 0;
    for (const MotionChannel& channel : channels) {
        if (!channel.times.empty())
            length = std::max(length, channel.times.back());
    }
    return length;
}

// Equal hashes only suggest equal clips; `operator==` settles it.
size_t MotionClip::KeysHash() const
{
    size_t hash = std::hash<std::string_view>{}(name) ^ static_cast<size_t>(loop);
    // Multiplying after each xor makes the order of the parts count.
    const auto mix = [&hash](size_t more) { hash = (hash ^ more) * 1099511628211u; };
    const auto bytes = [](const std::vector<float>& list) {
        return std::string_view(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(float));
    };
    for (const MotionChannel& channel : channels) {
        mix(std::hash<std::string_view>{}(channel.node));
        // Interpolation is 0 or 1, so doubling the property keeps the pairs apart: a linear
        // rotation gives 1 * 2 + 1 = 3, a stepped scale 4.
        mix(static_cast<size_t>(channel.property) * 2 + static_cast<size_t>(channel.interpolation));
        mix(std::hash<std::string_view>{}(bytes(channel.times)));
        mix(std::hash<std::string_view>{}(bytes(channel.values)));
        for (const std::string& shape : channel.shapes)
            mix(std::hash<std::string_view>{}(shape));
    }
    return hash;
}

void MotionClip::Validate() const
{
    for (const MotionChannel& channel : channels) {
        const auto fail = [&](std::string_view what) {
            throw std::invalid_argument(fmt::format("The motion {} moves \"{}\" with {}", name, channel.node, what));
        };
        if (channel.times.empty())
            fail("no keys");
        if (channel.values.size() != channel.times.size() * static_cast<size_t>(channel.Width()))
            fail("values that do not match its keys");
        // Equal times pass: two keys at one time make a jump.
        if (!std::is_sorted(channel.times.begin(), channel.times.end()))
            fail("times that go back");
    }
}

} // namespace Orvel

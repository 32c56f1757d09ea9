/*
 * Turns song descriptions into keyframed dance clips for one skeleton, and adds a few fixed
 * motions that need no song. A move is a function that adds bone turns to an empty Pose for a
 * given beat. Choreograph picks the moves for a moment in time, blends and mirrors their poses,
 * and hands that as a function of time to Record. Record samples it at regular keys and writes
 * quaternion channels, plus one channel for the travel of the hips. Nothing carries over from one
 * key to the next, so each pose has to follow from its time alone.
 */
#include "tools/content/models/choreography.h"

#include "base/text/format.h"
#include "base/text/text.h"
#include "tools/content/content_error.h"
#include "tools/content/models/figure_parts.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>
#include <set>

namespace Orvel::Figures {
namespace {

// Sets the key spacing of the songs' clips: a beat of 0.5 seconds gets a key every 0.125 seconds.
// Four keys catch a Pulse at 1, 0.5, 0 and 0.5, so both its peak and its trough are recorded.
constexpr int KeysPerBeat = 4;
constexpr int PhraseBeats = 8;

/// Rotations in degrees about the bones' own axes (x bows forward, y turns to her left, z leans to her left), and how
/// far the hips move.
struct Pose {
    // A bone that is missing here counts as unturned, both when poses are mixed and when they are
    // recorded.
    std::map<std::string, glm::vec3, std::less<>> turns;
    // An offset from the hips' rest position, which Record adds on.
    glm::vec3 hips{0};

    // Creates a zero turn for a bone on first use, so that several layers of a move can add to it
    // with += in turn.
    glm::vec3& operator[](const std::string& bone) { return turns[bone]; }

    // Blends the angles themselves, axis by axis, with `t` at 0 giving this pose and at 1 the
    // other. A bone that only one pose turns fades from or to zero: 10 degrees here and nothing in
    // the other give 7.5 at a `t` of 0.25.
    Pose Mixed(const Pose& other, float t) const
    {
        Pose mixed;
        for (const auto& [bone, turn] : turns)
            mixed.turns[bone] = turn * (1 - t);
        for (const auto& [bone, turn] : other.turns)
            mixed.turns[bone] += turn * t;
        mixed.hips = hips * (1 - t) + other.hips * t;
        return mixed;
    }

    /// Her left for her right.
    Pose Mirrored() const
    {
        Pose mirrored;
        for (const auto& [bone, turn] : turns) {
            std::string other = bone;
            if (bone.ends_with("_L"))
                other.back() = 'R';
            else if (bone.ends_with("_R"))
                other.back() = 'L';
            // A reflection across x keeps turns about x and reverses those about y and z. So (-10,
            // 0, 38) on UpperArm_L becomes (-10, 0, -38) on UpperArm_R, while bones without a
            // side, like the Chest, keep their name and only change sign.
            mirrored.turns[other] = {turn.x, -turn.y, -turn.z};
        }
        mirrored.hips = {-hips.x, hips.y, hips.z};
        return mirrored;
    }
};

// Swings between 1 on each whole beat and 0 halfway between two; a quarter beat gives 0.5.
float Pulse(float beat)
{
    return 0.5f + 0.5f * std::cos(2 * Pi * beat);
}

/// Knees that give on every beat, hips that sway over two, and a head that follows.
void Groove(Pose& pose, float beat, float depth = 1)
{
    // `depth` scales only the give of the knees and what goes with it; the sway below keeps its
    // full size.
    const float give = Pulse(beat) * depth;
    // Assigned, not added, so a move that sets the height of the hips itself has to do so after
    // Groove.
    pose.hips.y = -0.022f * give;
    for (const std::string side : {"_L", "_R"}) {
        // The three turns of a leg cancel out, -9 + 18 - 9 = 0, which keeps the foot level while
        // the knee bends.
        pose["UpperLeg" + side] += glm::vec3(-9 * give, 0, 0);
        pose["LowerLeg" + side] += glm::vec3(18 * give, 0, 0);
        pose["Foot" + side] += glm::vec3(-9 * give, 0, 0);
    }
    const float sway = std::sin(Pi * beat);
    pose["Hips"] += glm::vec3(0, 4 * sway, 4 * sway);
    // The chest turns and leans against the hips, 3 degrees back for their 4, so that the trunk
    // stays nearly upright as they sway.
    pose["Chest"] += glm::vec3(2 * give, -3 * sway, -3 * sway);
    pose["Head"] += glm::vec3(-3 * give, 4 * sway, 6 * std::sin(Pi * beat + 0.6f));
}

/// Arms at rest: hanging a little out, elbows soft.
void ArmsDown(Pose& pose)
{
    pose["UpperArm_L"] += glm::vec3(0, 0, 6);
    pose["UpperArm_R"] += glm::vec3(0, 0, -6);
    pose["LowerArm_L"] += glm::vec3(-14, 0, 0);
    pose["LowerArm_R"] += glm::vec3(-14, 0, 0);
}

using Move = void (*)(Pose& pose, float beat);

// The table is built on first use and its keys view string literals, so they stay valid. The names
// are the ones a song's move list may use. Each entry expects an empty pose and a beat counted
// from the start of its phrase.
const std::map<std::string_view, Move>& Moves()
{
    static const std::map<std::string_view, Move> moves{
        {"sway",
         [](Pose& pose, float beat) {
             Groove(pose, beat);
             ArmsDown(pose);
             pose["UpperArm_L"] += glm::vec3(-18 * std::sin(Pi * beat), 0, 4);
             pose["UpperArm_R"] += glm::vec3(18 * std::sin(Pi * beat), 0, -4);
         }},
        {"clap",
         [](Pose& pose, float beat) {
             Groove(pose, beat);
             // The cube narrows the pulse to a short snap: at a quarter beat 0.5 becomes 0.125.
             // The left arm's z is thus still at 14.25 there, on its way from 18 between the beats
             // to -12 on the beat, when the hands meet.
             const float clap = std::pow(Pulse(beat), 3.0f);
             pose["UpperArm_L"] += glm::vec3(-48, 10, 18 - 30 * clap);
             pose["UpperArm_R"] += glm::vec3(-48, -10, -18 + 30 * clap);
             pose["LowerArm_L"] += glm::vec3(-75, 0, 0);
             pose["LowerArm_R"] += glm::vec3(-75, 0, 0);
         }},
        {"wave",
         [](Pose& pose, float beat) {
             Groove(pose, beat, 0.7f);
             const float wave = std::sin(Pi * beat);
             pose["UpperArm_R"] += glm::vec3(-10, 0, -145 + 18 * wave);
             pose["LowerArm_R"] += glm::vec3(0, 0, -25 * wave);
             pose["Hand_R"] += glm::vec3(0, 0, -15 * wave);
             pose["UpperArm_L"] += glm::vec3(-5, 0, 38);
             pose["LowerArm_L"] += glm::vec3(-85, -30, 0);
             pose["Chest"] += glm::vec3(0, 0, 4);
         }},
        {"point",
         [](Pose& pose, float beat) {
             Groove(pose, beat);
             ArmsDown(pose);
             // One sine over four beats is split by sign, so that the arms take turns: at beat 1
             // `left` is 1 and `right` 0, at beat 3 the reverse. The idle arm stays as ArmsDown
             // left it.
             const float left = std::max(0.0f, std::sin(Pi * beat / 2)),
                         right = std::max(0.0f, -std::sin(Pi * beat / 2));
             pose["UpperArm_L"] += glm::vec3(-125 * left, 0, 30 * left);
             pose["UpperArm_R"] += glm::vec3(-125 * right, 0, -30 * right);
             pose["Chest"] += glm::vec3(0, 10 * (left - right), 0);
         }},
        {"step",
         [](Pose& pose, float beat) {
             Groove(pose, beat, 1.3f);
             const float side = std::sin(Pi * beat / 2);
             pose.hips.x = 0.1f * side;
             // A leg opens outwards only while the hips are over on its side; max and min hold the
             // other leg's share at zero.
             pose["UpperLeg_L"] += glm::vec3(0, 0, 8 * std::max(0.0f, side));
             pose["UpperLeg_R"] += glm::vec3(0, 0, 8 * std::min(0.0f, side));
             const float pump = Pulse(beat);
             pose["UpperArm_L"] += glm::vec3(-35 - 25 * pump, 0, 20);
             // Runs opposite to the left arm: on the beat the left is at -60 and the right at -35,
             // and half a beat later they have swapped.
             pose["UpperArm_R"] += glm::vec3(-35 - 25 * (1 - pump), 0, -20);
             pose["LowerArm_L"] += glm::vec3(-95, 0, 0);
             pose["LowerArm_R"] += glm::vec3(-95, 0, 0);
         }},
        {"heart",
         [](Pose& pose, float beat) {
             Groove(pose, beat, 0.6f);
             pose["UpperArm_L"] += glm::vec3(-20, 0, 150);
             pose["UpperArm_R"] += glm::vec3(-20, 0, -150);
             pose["LowerArm_L"] += glm::vec3(0, 0, 55);
             pose["LowerArm_R"] += glm::vec3(0, 0, -55);
             pose["Hips"] += glm::vec3(0, 0, 6 * std::sin(Pi * beat / 2));
         }},
        {"spin",
         [](Pose& pose, float beat) {
             const float turn = Smooth(0.0f, 2.0f, beat);
             Groove(pose, beat, beat < 2 ? 0.2f : 1.0f);
             pose["Hips"] += glm::vec3(0, 360 * turn, 0);
             // The arms open to their widest at beat 1 and are back in at beat 2. The min holds
             // them there for the rest of the phrase, where the sine would otherwise go on
             // swinging.
             const float open = std::sin(Pi * std::min(1.0f, beat / 2));
             pose["UpperArm_L"] += glm::vec3(-10, 0, 10 + 70 * open);
             pose["UpperArm_R"] += glm::vec3(-10, 0, -10 - 70 * open);
             pose["LowerArm_L"] += glm::vec3(-20, 0, 0);
             pose["LowerArm_R"] += glm::vec3(-20, 0, 0);
         }},
        {"pose",
         [](Pose& pose, float beat) {
             Groove(pose, beat, 0.4f);
             const float up = Smooth(0.0f, 1.0f, beat);
             pose["UpperArm_R"] += glm::vec3(-60 * up, 0, -110 * up - 6);
             pose["UpperArm_L"] += glm::vec3(0, 0, 30);
             pose["LowerArm_L"] += glm::vec3(-90, -20, 0);
             pose["Hips"] += glm::vec3(0, -10 * up, 5 * up);
             pose["Head"] += glm::vec3(-5 * up, 10 * up, 8 * up);
         }},
    };
    return moves;
}

// Names are not checked before this point, so an unknown move in a song fails only here, while its
// clip is being recorded.
Pose PoseOf(std::string_view move, float beat)
{
    const auto found = Moves().find(move);
    if (found == Moves().end())
        throw ContentError(fmt::format("there is no dance move {}", move));
    Pose pose;
    found->second(pose, beat);
    return pose;
}

/// A clip of the skeleton from a pose at any time.
GltfScene::Animation Record(std::string name, float seconds, float step,
                            const std::map<std::string, int, std::less<>>& bones,
                            const std::function<Pose(float time)>& poseAt)
{
    std::vector<float> times;
    // Stopping half a step short leaves room for the exact end time, so rounding in the sum can't
    // put two keys almost on top of each other. Four seconds in steps of 0.25 give 0 to 3.75 and
    // then 4, which is 17 keys. `step` must be above zero or the loop would not end.
    for (float time = 0; time < seconds - step / 2; time += step)
        times.push_back(time);
    times.push_back(seconds);
    std::vector<Pose> poses;
    for (const float time : times)
        poses.push_back(poseAt(time));

    GltfScene::Animation animation{std::move(name), {}};
    // Gathers the bones of all poses first, since a move may turn a bone that the next leaves
    // alone. Each of them then gets a value at every key, as a channel needs as many values as
    // times.
    std::set<std::string, std::less<>> moved;
    for (const Pose& pose : poses) {
        for (const auto& [bone, turn] : pose.turns)
            moved.insert(bone);
    }
    for (const std::string& bone : moved) {
        GltfScene::Channel channel{.node = bones.at(bone), .rotation = true, .times = times, .values = {}};
        for (const Pose& pose : poses) {
            const auto turn = pose.turns.find(bone);
            const glm::quat rotation(glm::radians(turn == pose.turns.end() ? glm::vec3(0) : turn->second));
            // The channel holds x, y, z, w, whereas glm's own constructor takes w first.
            glm::vec4 value(rotation.x, rotation.y, rotation.z, rotation.w);
            // The shortest way round between keys, so that a spin turns in steps of less than half a turn.
            if (!channel.values.empty() && glm::dot(value, channel.values.back()) < 0)
                value = -value;
            channel.values.push_back(value);
        }
        animation.channels.push_back(std::move(channel));
    }
    GltfScene::Channel hips{.node = bones.at("Hips"), .rotation = false, .times = times, .values = {}};
    // A translation key replaces the node's own translation instead of adding to it, so the rest
    // offset from the Root has to be part of every value.
    const glm::vec3 rest = BonePosition("Hips") - BonePosition("Root");
    for (const Pose& pose : poses)
        hips.values.emplace_back(rest + pose.hips, 0);
    animation.channels.push_back(hips);
    return animation;
}

} // namespace

DanceSong DanceSong::Parse(std::string_view text)
{
    const std::vector<std::string> words = Split(std::string(text), ':');
    if (words.size() != 4)
        throw ContentError(fmt::format("a dance is name:seconds:beat:moves, not {}", text));
    // Empty entries between plus signs are dropped. A list with no moves at all is let through
    // here and refused by Choreograph.
    return {words[0], std::stof(words[1]), std::stof(words[2]), Split(words[3], '+', SplitOptions::RemoveEmptyEntries)};
}

// Writes the form that Parse reads, so the name must not contain a colon, nor a move a plus sign.
std::string DanceSong::ToText() const
{
    return fmt::format("{}:{}:{}:{}", name, seconds, beatSeconds, Join(moves, "+"));
}

std::vector<GltfScene::Animation> Choreograph(const std::vector<DanceSong>& songs,
                                              const std::map<std::string, int, std::less<>>& bones)
{
    std::vector<GltfScene::Animation> clips;
    for (const DanceSong& song : songs) {
        // Must come before any sampling: the moves are indexed modulo their count, and the beat is
        // both a divisor and the source of the key spacing.
        if (song.moves.empty() || song.beatSeconds <= 0)
            throw ContentError(fmt::format("the dance {} has no moves or no beat", song.name));
        for (int position = 0; position < DancePositions; ++position) {
            // The back row answers the front a little later in the waves, and every other dancer mirrors.
            const float lag = song.moves.size() > 2 ? 0.25f * static_cast<float>(position) : 0;
            const bool mirrored = position % 2 == 1;
            const auto poseAt = [&](float time) {
                const float beats = time / song.beatSeconds;
                // With beats of 0.5 seconds a phrase lasts 4 seconds, so at 9 seconds the phrase
                // is 2 and the beat 2; a song of two moves is then back at its first. The clip
                // closes smoothly when its length holds whole rounds of the moves.
                const int phrase = static_cast<int>(std::floor(beats / PhraseBeats));
                const float beat = beats - static_cast<float>(phrase * PhraseBeats);
                const std::string& move = song.moves[static_cast<size_t>(phrase) % song.moves.size()];
                const std::string& next = song.moves[static_cast<size_t>(phrase + 1) % song.moves.size()];
                // Clamped at zero because the phrase before has blended into this move's pose at
                // beat 0; a late dancer waits in that pose until her turn. Position 5 waits 1.25
                // beats.
                const float local = move == "wave" ? std::max(0.0f, beat - lag) : beat;
                // The last half beat of a phrase eases into the next.
                Pose pose = PoseOf(move, local).Mixed(PoseOf(next, 0), Smooth(PhraseBeats - 0.5f, PhraseBeats, beat));
                return mirrored ? pose.Mirrored() : pose;
            };
            clips.push_back(Record(fmt::format("{}_{}", song.name, position), song.seconds,
                                   song.beatSeconds / KeysPerBeat, bones, poseAt));
        }
    }

    // Standing by: she breathes and shifts her weight, over four seconds that loop.
    clips.push_back(Record("idle", 4, 0.25f, bones, [](float time) {
        Pose pose;
        ArmsDown(pose);
        // Every sine in this clip has a period of four seconds, the clip's length, so the last key
        // matches the first.
        const float breath = std::sin(2 * Pi * time / 4);
        pose["Chest"] += glm::vec3(-1.5f * breath, 0, 0);
        pose["Hips"] += glm::vec3(0, 0, 2.5f * breath);
        pose["Spine"] += glm::vec3(0, 0, -2 * breath);
        pose["Head"] += glm::vec3(2 * std::sin(2 * Pi * time / 4 + 1), 3 * breath, 2 * breath);
        pose["UpperArm_L"] += glm::vec3(-3 * breath, 0, 0);
        pose["UpperArm_R"] += glm::vec3(3 * breath, 0, 0);
        return pose;
    }));
    // Waving to someone, with the weight on one foot.
    clips.push_back(Record("wave", 3, 1.0f / 12, bones, [](float time) {
        Pose pose;
        ArmsDown(pose);
        // Rises in the first 0.4 seconds and falls in the last half second. Scaling every added
        // turn by it, the forearm's swing too, makes the clip start and end in the plain resting
        // pose.
        const float raise = Smooth(0.0f, 0.4f, time) * (1 - Smooth(2.5f, 3.0f, time));
        pose["UpperArm_L"] += glm::vec3(-15 * raise, 0, 140 * raise);
        pose["LowerArm_L"] += glm::vec3(0, 0, 30 * raise * std::sin(2 * Pi * time * 1.2f));
        pose["Hips"] += glm::vec3(0, 0, -4 * raise);
        pose["Head"] += glm::vec3(0, -6 * raise, -6 * raise);
        return pose;
    }));
    // A bow, hands together in front.
    clips.push_back(Record("bow", 3, 1.0f / 12, bones, [](float time) {
        Pose pose;
        // Zero until 0.3 and again from 2.5 seconds, so the bend is gone at both ends; the arms
        // hold one pose throughout.
        const float bow = Smooth(0.3f, 0.9f, time) * (1 - Smooth(1.8f, 2.5f, time));
        pose["Spine"] += glm::vec3(22 * bow, 0, 0);
        pose["Chest"] += glm::vec3(10 * bow, 0, 0);
        pose["Head"] += glm::vec3(15 * bow, 0, 0);
        pose["UpperArm_L"] += glm::vec3(-12, 0, -8);
        pose["UpperArm_R"] += glm::vec3(-12, 0, 8);
        pose["LowerArm_L"] += glm::vec3(-35, 0, -25);
        pose["LowerArm_R"] += glm::vec3(-35, 0, 25);
        return pose;
    }));
    // Hello: a wave of the right hand, and a small bow.
    clips.push_back(Record("greeting", 3, 1.0f / 12, bones, [](float time) {
        Pose pose;
        ArmsDown(pose);
        const float raise = Smooth(0.0f, 0.4f, time) * (1 - Smooth(1.8f, 2.2f, time));
        pose["UpperArm_R"] += glm::vec3(-20 * raise, 0, -135 * raise);
        pose["LowerArm_R"] += glm::vec3(0, 0, -30 * raise * std::sin(2 * Pi * time * 1.5f));
        // Starts at 2.0 seconds while the arm is still coming down until 2.2, so that the wave
        // flows into the bow without a stop.
        const float bow = Smooth(2.0f, 2.4f, time) * (1 - Smooth(2.6f, 3.0f, time));
        pose["Spine"] += glm::vec3(15 * bow, 0, 0);
        pose["Head"] += glm::vec3(12 * bow + 6 * raise, 0, 8 * raise);
        return pose;
    }));
    // Cheering on the raid: fists up on every beat.
    clips.push_back(Record("guild_raid", 2, 1.0f / 8, bones, [](float time) {
        Pose pose;
        // Doubling the time makes two beats a second. The clip's 2 seconds hold four beats, two
        // full sways, and so it loops.
        Groove(pose, time * 2, 1.2f);
        const float punch = Pulse(time * 2);
        pose["UpperArm_R"] += glm::vec3(-30, 0, -120 - 30 * punch);
        pose["LowerArm_R"] += glm::vec3(-20 * (1 - punch), 0, 0);
        pose["UpperArm_L"] += glm::vec3(-40, 0, 30);
        pose["LowerArm_L"] += glm::vec3(-90, 0, 0);
        return pose;
    }));
    return clips;
}

} // namespace Orvel::Figures

#include "base/text/text.h"
#include "tools/content/content_error.h"
#include "tools/content/models/choreography.h"
#include "tools/content/models/figure_parts.h"

#include <cmath>

namespace Orvel::Figures {
namespace {

/// Where each stage position stands, in metres on the stage (ours: the crowd towards -z): a shallow V behind the
/// centre, and the last one at the back in the middle, far enough behind her to be seen over her shoulder.
constexpr std::array<glm::vec2, DancePositions> Formation{
    glm::vec2{0, -1.1f}, {-1.0f, -0.6f}, {1.0f, -0.6f}, {-2.0f, -0.1f}, {2.0f, -0.1f}, {0, 1.0f},
};

/// The face that goes with a move.
std::string_view ExpressionOf(std::string_view move)
{
    if (move == "clap" || move == "heart" || move == "spin")
        return "Joy";
    if (move == "point")
        return "Serious";
    if (move == "pose")
        return "Wink";
    if (move == "step")
        return "Default";
    return "Smile";
}

} // namespace

std::string MakeDanceTimeline(const std::string& text)
{
    const Recipe recipe(text);
    const DanceSong song = DanceSong::Parse(recipe.Text("song"));
    const int position = static_cast<int>(recipe.Number("position", 0));
    if (position < 0 || position >= DancePositions)
        throw ContentError(fmt::format("there is no dance position {}", position));
    const float phrase = 8 * song.beatSeconds;

    std::string xml = fmt::format("<!-- {} at position {}: her dance, where she stands, and her face. -->\n"
                                  "<timeline duration=\"{}\">\n",
                                  song.name, position, song.seconds);
    xml += fmt::format("  <track name=\"DanceMotionTrack\"><animate motion=\"{}_{}\" from=\"0\" to=\"{}\"/></track>\n",
                       song.name, position, song.seconds);

    // She comes forward a little for the steps, and is back in her place for the next phrase.
    const glm::vec2 place = Formation[static_cast<size_t>(position)];
    std::string keys;
    for (int index = 0; index * phrase < song.seconds; ++index) {
        const std::string& move = song.moves[static_cast<size_t>(index) % song.moves.size()];
        const float forward = move == "step" ? -0.35f : 0.0f;
        const float start = static_cast<float>(index) * phrase;
        keys += fmt::format("{}{}: {} 0 {}, {}: {} 0 {}", keys.empty() ? "" : ", ", start, place.x, place.y,
                            start + phrase * 0.25f, place.x, place.y + forward);
        keys += fmt::format(", {}: {} 0 {}", start + phrase * 0.875f, place.x, place.y + forward);
    }
    keys += fmt::format(", {}: {} 0 {}", song.seconds, place.x, place.y);
    xml += fmt::format(
        "  <track name=\"PositionTrack\"><animate from=\"0\" to=\"{}\" ease=\"InOutSine\" position=\"{}\"/></track>\n",
        song.seconds, keys);

    // Blinks at uneven intervals, each her own.
    xml += fmt::format("  <blink from=\"0\" to=\"{}\" positionIndex=\"{}\">\n", song.seconds, position);
    float time = 0;
    for (int blink = 0; time < song.seconds - 5; ++blink) {
        const float interval = 2.2f + std::fmod(static_cast<float>((blink * 7 + position * 3) % 10) * 0.31f, 2.6f);
        xml += fmt::format("    <blinkInfo intervalEyeTime=\"{:.2f}\" closeEyeTime=\"0.06\" keepClosedEyeTime=\"0.04\" "
                           "openEyeTime=\"0.1\"/>\n",
                           interval);
        time += interval + 0.2f;
    }
    xml += "  </blink>\n";
    for (int index = 0; index * phrase < song.seconds; ++index) {
        const std::string& move = song.moves[static_cast<size_t>(index) % song.moves.size()];
        xml += fmt::format("  <facial at=\"{}\" positionIndex=\"{}\" facialId=\"{}\" smoothTime=\"0.25\"/>\n",
                           static_cast<float>(index) * phrase, position, ExpressionOf(move));
    }
    return xml + "</timeline>\n";
}

std::string MakeIdleTimeline(const std::string& text)
{
    const Recipe recipe(text);
    const std::string& clip = recipe.Text("clip");
    const float seconds = recipe.Number("seconds", 0);
    if (seconds <= 0)
        throw ContentError("an idle motion needs its seconds");
    // The loop repeats until whoever plays it has seen enough, and lets go.
    return fmt::format("<!-- The motion {0}, repeated until it is released. -->\n"
                       "<timeline duration=\"{1}\">\n"
                       "  <track name=\"ReactionTrack\"><animate motion=\"{0}\" from=\"0\" to=\"{1}\"/></track>\n"
                       "  <loop from=\"0\" to=\"{1}\"/>\n"
                       "</timeline>\n",
                       clip, seconds);
}

std::string MakeGesture(const std::string& text)
{
    const Recipe recipe(text);
    const std::string& clip = recipe.Text("clip");
    const float seconds = recipe.Number("seconds", 0);
    if (seconds <= 0)
        throw ContentError("a gesture needs its seconds");
    // The root's director drives the member's own, whose tracks the show binds to her body and her place.
    return fmt::format(R"(<!-- The member's part in a motion show: {0}, over and over, where she stands. -->
<Object script="TimelineDirector RenderingUnitAnimationReference" wrapMode="loop" rootDirector=".">
  <timeline duration="{1}">
    <control target="Motion" activate="false"/>
  </timeline>
  <Object id="Motion childDirectors" name="Motion" script="TimelineDirector" wrapMode="loop">
    <timeline duration="{1}">
      <track name="ReactionTrack"><animate motion="{0}" from="0" to="{1}"/></track>
      <track name="PositionTrack"><animate from="0" to="{1}" position="0: 0 0 0, {1}: 0 0 0"/></track>
    </timeline>
  </Object>
</Object>
)",
                       clip, seconds);
}

std::string MakeCostumeTimeline(const std::string& text)
{
    // Skirts swing on their springs; a costume's own motion only has to last as long as the body's.
    return fmt::format(
        "<!-- The costume's motion: its skirt follows on its springs. -->\n<timeline duration=\"{}\"/>\n",
        Recipe(text).Number("seconds", 0));
}

} // namespace Orvel::Figures

/*
 * Turns text such as "0: 0, 0.4: 1 OutBack" into a sorted list of keys and answers the value at a
 * time. Parse cuts the text into keys, has ReadEase take the ease off each value, then has
 * ReadNumbers turn what remains into up to four numbers. Sample finds the key at or before a time
 * through KeyAt and blends towards the next one. Layouts reach Parse through the field parser
 * registered here.
 */
#include "engine/timeline/curve.h"

#include "base/colour.h"
#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "engine/layout/asset_source.h"
#include "engine/layout/values.h"

namespace Orvel {
namespace {

/// Takes the name of an ease off the end of the key's text, if it has one there.
void ReadEase(Keyframe& key)
{
    // With no space, rfind gives npos and npos + 1 wraps to 0, so the word is the whole text. The
    // check below then leaves a lone value as it is.
    const size_t space = key.text.rfind(' ');
    const std::string word = key.text.substr(space + 1);
    const bool isStep = word == "Step";
    // A last word that reads as an integer stays with the value, even if the enum parser would
    // take it.
    if (space == std::string::npos || !(isStep || (ParseEnum<Ease>(word) && !TryParseInt(word))))
        return;
    key.ease = ParseEnum<Ease>(word);
    key.text = Trim(key.text.substr(0, space));
}

/// Answers how many numbers the key's text is made of.
int ReadNumbers(Keyframe& key)
{
    // Only the part before a slash is tested here, but the whole text is parsed. A colour counts
    // as four numbers.
    if (key.text.starts_with('#') && ParseHtmlColor(key.text.substr(0, key.text.find('/')))) {
        Color color;
        LayoutValues::Parse(key.text, TypeOf<Color>(), &color, Resources::Source());
        key.value = {color.r, color.g, color.b, color.a};
        return Vector4::length();
    }

    const auto numbers = Select(LayoutValues::SplitList(key.text), &TryParseUtils::TryParseToFloat);
    const int count = Count(numbers);
    if (count > Vector4::length() || Contains(numbers, std::nullopt))
        return 0;
    // "2" gives 2, 2, 2, 2, while the two numbers 2 and 3 give 2, 3, 1, 1.
    key.value = Vector4(count == 1 ? *numbers.front() : 1);
    for (int i = 0; i < count; ++i)
        key.value[i] = *numbers[i];
    return count;
}

Curve ParseField(std::string_view text, AssetSource&)
{
    return Curve::Parse(text);
}

// Exists for its initialiser, which registers the parser while static objects are set up.
[[maybe_unused]] const bool curveKnown = LayoutValues::Add(&ParseField);

} // namespace

Curve Curve::Parse(std::string_view text, std::optional<Ease> ease)
{
    Curve curve;
    std::vector<int> widths;
    // Commas separate keys, so a value cannot contain one.
    for (const std::string& item : Split(text, ',')) {
        const size_t colon = item.find(':');
        const std::optional<double> time = TryParseUtils::TryParseToDouble(Trim(item.substr(0, colon)));
        if (colon == std::string::npos || !time || !std::isfinite(*time))
            throw std::invalid_argument(fmt::format("\"{}\" is not a key, as in \"0.5: 1\"", Trim(item)));
        // Equal times are allowed and make a sudden change: with "1: 0, 1: 5" the curve arrives at
        // 0, and reads 5 from 1 on.
        if (!curve.keys.empty() && *time < curve.keys.back().time)
            throw std::invalid_argument(fmt::format("the key at {} comes after a later one", *time));

        Keyframe key{.time = *time, .text = Trim(item.substr(colon + 1)), .ease = ease};
        ReadEase(key);
        widths.push_back(ReadNumbers(key));
        curve.keys.push_back(std::move(key));
    }
    curve.width = Contains(widths, 0) ? 0 : MaxOf(widths);
    return curve;
}

// With keys at 0, 1 and 2, time 1 finds the key at 2 and steps back to the one at 1. Of keys at
// the same time, the last wins. With no keys, at(0) throws.
const Keyframe& Curve::KeyAt(double time) const
{
    const auto isBefore = [](double sought, const Keyframe& key) { return sought < key.time; };
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, isBefore);
    return next == keys.begin() ? keys.at(0) : next[-1];
}

Vector4 Curve::Sample(double time) const
{
    if (keys.empty())
        return Vector4(0);
    const Keyframe& from = KeyAt(time);
    if (&from == &keys.back() || time <= from.time)
        return from.value;
    // KeyAt answers a reference into the vector, so the next key lies right behind it. Its time is
    // later than the sought one, so the division is never by zero. For "0: 0, 1: 10" at 0.25,
    // progress is 0.25 and the value 2.5.
    const Keyframe& to = (&from)[1];
    const float progress = static_cast<float>((time - from.time) / (to.time - from.time));
    return to.ease ? from.value + (to.value - from.value) * Eased(*to.ease, progress) : from.value;
}

} // namespace Orvel

/*
 * Reads the notation of a tune into notes timed in seconds. `Parse` cleans the text with
 * `NotationLines` and feeds each line to one `TuneParser`, which changes a setting, appends chords
 * or appends notes. Lines act in order: tempo, transposition and swing affect just the notes read
 * after them, and a track that plays chord degrees needs its chords read first. Errors are thrown
 * where they are found, and `Parse` adds the line to them.
 */
#include "tools/content/media/tune.h"

#include "base/text/text.h"
#include "tools/content/content_error.h"
#include "tools/content/drawings/expression.h"

namespace Orvel {
namespace {

constexpr int Octave = 12;
// Pitches count semitones so that octave 4 starts here: (4 + 1) * 12 = 60.
constexpr int MiddleC = 60;
constexpr int BeatsPerBar = 4;

std::vector<std::string> Words(std::string_view text)
{
    // Bar signs only part words, as spaces do, so they do not check or change the timing.
    return SplitAny(text, {" ", "|"}, SplitOptions::RemoveEmptyEntries);
}

/// Takes a note's name, such as "F#", off the front. Answers semitones above C.
int TakeNoteName(std::string_view& text)
{
    // The place in the string is the number of semitones: C is 0, E is 4, F is 5 and B is 11.
    const size_t letter = text.empty() ? std::string_view::npos : std::string_view("C D EF G A B").find(text.front());
    if (letter == std::string_view::npos)
        throw ContentError(fmt::format("'{}' is not a note", text));
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    text.remove_prefix(std::abs(accidental));
    // An accidental may lead out of the octave: "Cb" gives -1 and "B#" gives 12. Callers have to
    // cope with both.
    return static_cast<int>(letter) + accidental;
}

struct Chord {
    /// In bars.
    double start = 0;
    int root = 0;
    /// Semitones above the root: itself, the third, the fifth and perhaps the seventh.
    std::vector<int> tones;

    static Chord Parse(std::string_view name, double start)
    {
        static const std::map<std::string_view, std::vector<int>> Kinds = {
            {"", {0, 4, 7}},      {"m", {0, 3, 7}},      {"sus", {0, 5, 7}},
            {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}}};
        // This takes the root and its accidental off `name`, and what is left must match a kind
        // exactly: "F#m7" leaves "m7".
        const int root = TakeNoteName(name);
        if (!Kinds.contains(name))
            throw ContentError(fmt::format("'{}' is not a kind of chord", name));
        return {start, root, Kinds.at(name)};
    }

    /// Degrees 1, 3, 5 and 7, then 8, 10, 12 and 14 an octave up, and so on. The root lies from that octave's E upward.
    int Degree(int degree, int octave) const
    {
        constexpr int E = 4;
        // Degrees repeat every seven, and the even steps 0, 2, 4 and 6 pick tones 0 to 3. Degree
        // 10 has step 2, so it is the third, an octave up.
        const int step = (degree - 1) % 7;
        if (degree < 1 || step % 2 != 0)
            throw ContentError(fmt::format("{} is not a degree of a chord", degree));
        const size_t index = step / 2;
        // A chord without a seventh gives its root an octave up instead, so one pattern fits
        // chords of three and of four tones.
        const int tone = index < tones.size() ? tones[index] : Octave;
        // For a C chord in octave 4, degree 1 is 5 * 12 + 12 + 0 = 72, as C lies below E. For E it
        // is 64.
        return (octave + 1 + (degree - 1) / 7) * Octave + (root < E ? root + Octave : root) + tone;
    }

    /// All within one octave, so that each chord lies close to the last.
    std::vector<int> Voicing(int octave) const
    {
        std::vector<int> pitches;
        // Tones past the octave wrap to its bottom: G in octave 4 gives 67, 71 and 62. The added
        // `Octave` keeps the remainder from being negative for a root of -1.
        for (const int tone : tones)
            pitches.push_back((octave + 1) * Octave + (root + tone + Octave) % Octave);
        return pitches;
    }
};

/// What stands before the colon of an instrument's line.
class TrackOptions {
public:
    explicit TrackOptions(std::string_view heading)
    {
        const std::vector<std::string> words = Words(heading);
        name = words.empty() ? "" : words.front();
        for (size_t index = 1; index < words.size(); ++index) {
            const std::vector<std::string> pair = Split(words[index], '=');
            // The defaults double as the list of known options, so a misspelt one is refused here
            // rather than ignored.
            if (pair.size() != 2 || !values.contains(pair[0]))
                throw ContentError(fmt::format("'{}' is not an option", words[index]));
            values[pair[0]] = Expression::ToNumber(pair[1]);
        }
        if (Get("steps") <= 0 || Get("from") < 1)
            throw ContentError("steps and bars count from 1");
    }

    double Get(const std::string& option) const { return values.at(option); }

    std::string name;

private:
    // A `to` of 0 stands for the last bar. `from` and `to` count bars from 1, and `steps` is the
    // number of steps in a beat.
    std::map<std::string, double> values = {{"gain", 1},  {"pan", 0},  {"octave", 4}, {"shift", 0},
                                            {"steps", 2}, {"from", 1}, {"to", 0}};
};

class TuneParser {
public:
    void ReadLine(std::string_view line)
    {
        // Only the first colon divides the line, so a spoken sentence may hold more of them. `Say`
        // gets its text unsplit, because spaces and punctuation set its pauses.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return ReadSetting(Words(line));
        const TrackOptions options(line.substr(0, colon));
        if (options.name == "chords")
            ReadChords(Words(line.substr(colon + 1)));
        else if (options.name == "say")
            Say(options, line.substr(colon + 1));
        else
            ReadTrack(options, Words(line.substr(colon + 1)));
    }

    Tune tune;

private:
    void ReadSetting(const std::vector<std::string>& words)
    {
        if (words.size() == 1 && words[0] == "loop") {
            tune.loops = true;
            return;
        }
        if (words.size() != 2)
            throw ContentError("a setting is a name and a number");
        const double value = Expression::ToNumber(words[1]);
        // A tempo of 120 gives 0.5 seconds a beat. One that is not above zero matches no branch
        // and ends in the error below.
        if (words[0] == "tempo" && value > 0)
            tune.beatSeconds = 60 / value;
        else if (words[0] == "transpose")
            transpose = static_cast<int>(value);
        else if (words[0] == "swing")
            swing = value;
        else if (words[0] == "level")
            tune.level = static_cast<float>(value);
        else if (words[0] == "echo")
            tune.echo = static_cast<float>(value);
        else if (words[0] == "hall")
            tune.hall = static_cast<float>(value);
        else
            throw ContentError("there is no such setting");
    }

    void ReadChords(const std::vector<std::string>& names)
    {
        for (const std::string& bar : names) {
            const std::vector<std::string> parts = Split(bar, ',');
            // Commas share a bar equally: "C,G" as the third bar starts its chords at 2 and 2.5.
            // Starts therefore only grow, which `ChordAt` relies on.
            for (size_t part = 0; part < parts.size(); ++part)
                chords.push_back(Chord::Parse(parts[part], bars + static_cast<double>(part) / parts.size()));
            ++bars;
        }
        // Counts all the bars so far at the current tempo, and replaces any length that earlier
        // notes had set.
        tune.seconds = bars * BeatsPerBar * tune.beatSeconds;
    }

    const Chord& ChordAt(double beat) const
    {
        // Searching from the back finds the latest chord that has begun. Beat 10 finds a chord
        // that starts at bar 2.5, since 2.5 * 4 = 10.
        const auto found = std::find_if(chords.rbegin(), chords.rend(),
                                        [&](const Chord& chord) { return chord.start * BeatsPerBar <= beat; });
        if (found == chords.rend())
            throw ContentError("the chords must come first");
        return *found;
    }

    std::vector<int> Pitches(const std::string& word, double beat, int octave) const
    {
        // The order of the tests matters: "x" is a fixed pitch, a small "c" is the whole chord and
        // a leading digit is a degree. The rest must be note names, such as "C4+E4" for 60 and 64.
        if (word == "x")
            return {MiddleC};
        if (word == "c")
            return ChordAt(beat).Voicing(octave);
        if (std::isdigit(static_cast<unsigned char>(word.front())))
            return {ChordAt(beat).Degree(static_cast<int>(Expression::ToNumber(word)), octave)};
        std::vector<int> pitches;
        for (const std::string& note : Split(word, '+')) {
            std::string_view rest = note;
            const int name = TakeNoteName(rest);
            pitches.push_back((static_cast<int>(Expression::ToNumber(rest)) + 1) * Octave + name);
        }
        return pitches;
    }

    /// With chords, the pattern repeats up to the last bar. Without, it is played once.
    void ReadTrack(const TrackOptions& options, const std::vector<std::string>& pattern)
    {
        const Instrument* instrument = Instrument::Find(options.name);
        if (!instrument || pattern.empty())
            throw ContentError("a track is a known instrument and its notes");
        const double stepsPerBeat = options.Get("steps");
        const double firstBeat = (options.Get("from") - 1) * BeatsPerBar;
        const double lastBar = options.Get("to") > 0 ? options.Get("to") : bars;
        // With eight bars of chords, `from=5` and two steps a beat, this is (32 - 16) * 2 = 32
        // steps. A start past the last bar gives none; without the `max`, a negative number would
        // be cast to an unsigned type.
        const size_t count = bars > 0
                                 ? static_cast<size_t>(std::max(lastBar * BeatsPerBar - firstBeat, 0.0) * stepsPerBeat)
                                 : pattern.size();

        for (size_t step = 0; step < count; ++step) {
            const std::string& word = pattern[step % pattern.size()];
            if (word == "." || word == "-")
                continue;
            size_t held = 1;
            // Each "-" lengthens the note before it, also across the pattern's repeat, but not
            // past the last step. A "-" that follows a rest is silent.
            while (step + held < count && pattern[(step + held) % pattern.size()] == "-")
                ++held;
            const double beat = firstBeat + static_cast<double>(step) / stepsPerBeat;
            // Swing applies only at two steps a beat, where each second step comes late: a swing
            // of 0.3 delays it by 0.15 of a beat.
            const bool isOffBeat = stepsPerBeat == 2 && step % 2 == 1;
            const double delay = isOffBeat ? swing / stepsPerBeat : 0;
            const double length = static_cast<double>(held) / stepsPerBeat;
            for (const int pitch : Pitches(word, beat, static_cast<int>(options.Get("octave"))))
                Add(*instrument, options, beat + delay, length, pitch, isOffBeat ? 0.85f : 1);
        }
    }

    /// A blip for each syllable, on its vowel. The melody follows from the spelling and the last mark.
    void Say(const TrackOptions& options, std::string_view sentence)
    {
        constexpr int Scale[] = {0, 2, 4, 7, 4, 2};
        constexpr double Syllable = 0.25;
        const std::string text = ToLower(Trim(sentence));
        const auto isVowel = [&](size_t at) { return at < text.size() && ContainsText("aeiouy", text.substr(at, 1)); };
        const size_t lastVowel = text.find_last_of("aeiouy");
        const int ending = text.ends_with('?') ? 9 : text.ends_with('!') ? 7 : 0;

        double beat = 0;
        size_t spelling = 0;
        for (size_t at = 0; at < text.size(); ++at) {
            // The sum of the characters so far picks the note of the scale, so a sentence sounds
            // the same each time it is built.
            spelling += static_cast<unsigned char>(text[at]);
            // The text is trimmed, so a space is never its first character and `at - 1` exists.
            if (text[at] == ' ')
                beat += std::ispunct(static_cast<unsigned char>(text[at - 1])) ? Syllable : Syllable / 8;
            // Only the last of a run of vowels sounds, so "you" is one blip.
            if (!isVowel(at) || isVowel(at + 1))
                continue;
            // The result is used unchecked, so there must be an instrument for each of "a", "e",
            // "i", "o" and "u".
            const Instrument& vowel = *Instrument::Find(text[at] == 'y' ? "i" : text.substr(at, 1));
            const bool isLast = at == lastVowel;
            // The last syllable leaves the scale: a question ends on 75, an exclamation on 73 and
            // anything else on 66, before any transposition.
            const int pitch = MiddleC + Octave / 2 + (isLast ? ending : Scale[spelling % std::size(Scale)]);
            Add(vowel, options, beat, Syllable * (isLast ? 1.4 : 0.6), pitch, 1);
            beat += Syllable;
        }
    }

    void Add(const Instrument& instrument, const TrackOptions& options, double beat, double beats, int pitch,
             float accent)
    {
        const Tune::Note& note = tune.notes.emplace_back(Tune::Note{
            .instrument = &instrument,
            .start = beat * tune.beatSeconds,
            .length = beats * tune.beatSeconds,
            .pitch = pitch + transpose + static_cast<int>(options.Get("shift")),
            .gain = accent * static_cast<float>(options.Get("gain")),
            .pan = static_cast<float>(options.Get("pan")),
        });
        // Without chords the tune lasts until its latest note ends. With them the bars alone
        // decide, so a loop keeps its whole length even if its last bar is silent.
        if (bars == 0)
            tune.seconds = std::max(tune.seconds, note.start + note.length);
    }

    std::vector<Chord> chords;
    // Zero also means that no chords have been read, which makes a track play its pattern once.
    int bars = 0;
    int transpose = 0;
    double swing = 0;
};

} // namespace

std::vector<std::string> NotationLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (const std::string& raw : Split(text, '\n')) {
        const std::string line = Trim(raw);
        // Blank lines and comments are not stored, so a joined line may follow them. With nothing
        // before it, it stands as a line of its own.
        if (line.starts_with('|') && !lines.empty())
            lines.back() += " " + line;
        else if (!line.empty() && !line.starts_with('#'))
            lines.push_back(line);
    }
    return lines;
}

Tune Tune::Parse(std::string_view text)
{
    TuneParser parser;
    for (const std::string& line : NotationLines(text)) {
        try {
            parser.ReadLine(line);
        } catch (const ContentError& error) {
            throw ContentError(fmt::format("{}, in \"{}\"", error.what(), line));
        }
    }
    if (parser.tune.notes.empty())
        throw ContentError("a tune has no notes");
    // A member is not moved on return by itself, so without the `move` the notes would be copied.
    return std::move(parser.tune);
}

} // namespace Orvel

#include "base/containers/collections.h"
#include "base/text/row_pattern.h"
#include "base/text/text.h"
#include "engine/audio/cue_sheet.h"
#include "tools/content/content_error.h"
#include "tools/content/generator.h"
#include "tools/content/media/tune.h"

namespace Orvel {
namespace {

constexpr size_t LoopOverlapSamples = 2 * Recording::Rate / 50;

/// A heading such as "cue ok select", and the lines under it.
struct Block {
    std::vector<std::string> names;
    std::string body;
};

/// The lines before the first heading go in front of every body. A heading may begin with "for n in 1..12:".
std::vector<Block> SplitBlocks(std::string_view text, const std::string& keyword)
{
    std::string common;
    std::vector<std::string> patterns;
    for (const std::string& line : NotationLines(text)) {
        if (line.starts_with(keyword + " ") || (line.starts_with("for ") && ContainsText(line, ": " + keyword + " ")))
            patterns.emplace_back();
        (patterns.empty() ? common : patterns.back()).append(line).append("\n");
    }

    std::vector<Block> blocks;
    for (const std::string& pattern : patterns) {
        std::vector<std::string> expanded;
        try {
            expanded = ExpandRowPattern(pattern);
        } catch (const RowPatternError& error) {
            throw ContentError(error.what());
        }
        for (const std::string& block : expanded) {
            const std::string lines = TrimStart(block) + "\n";
            const size_t headingEnd = lines.find('\n');
            const std::string names = lines.substr(keyword.size(), headingEnd - keyword.size());
            blocks.push_back({Split(names, ' ', SplitOptions::RemoveEmptyEntries), common + lines.substr(headingEnd)});
        }
    }
    return blocks;
}

/// A wave is named after the place of its block. A name that heads several blocks plays one of them at random.
std::vector<Cue> ListCues(const std::vector<Block>& blocks)
{
    std::vector<Cue> cues;
    for (size_t index = 0; index < blocks.size(); ++index) {
        const bool loops = Contains(NotationLines(blocks[index].body), "loop");
        for (const std::string& name : blocks[index].names) {
            auto cue = std::find_if(cues.begin(), cues.end(), [&](const Cue& other) { return other.name == name; });
            if (cue == cues.end())
                cue = cues.insert(cue, {.id = static_cast<int32_t>(cues.size()), .name = name, .loops = loops});
            cue->waves.push_back(std::to_string(index));
        }
    }
    return cues;
}

std::vector<EncodedWave> RecordWaves(const std::vector<Block>& blocks)
{
    std::vector<EncodedWave> waves;
    for (const Block& block : blocks) {
        const Tune tune = Tune::Parse(block.body);
        Recording sound = tune.Render();
        const int frames = sound.Frames();
        // The encoder blurs the last samples into what follows them, which for a loop must be its start.
        for (size_t index = 0; tune.loops && index < LoopOverlapSamples; ++index)
            sound.samples.push_back(sound.samples[index]);
        waves.push_back({std::to_string(waves.size()), Recording::Rate, frames, EncodeSound(sound)});
    }
    return waves;
}

std::string MakeWholeSheet(const std::string& sheet)
{
    const std::vector<Block> blocks = SplitBlocks(sheet, "cue");
    return PackSoundBank(ListCues(blocks), RecordWaves(blocks));
}

std::string MakeWaveBank(const std::string& sheet)
{
    return PackSoundBank({}, RecordWaves(SplitBlocks(sheet, "cue")));
}

const Generator soundBanks(".sounds", 2, [](Source& source) {
    std::vector<Product> products;
    for (const auto& [paths, sheet] : SplitBlocks(source.Content(), "sheet")) {
        for (const std::string& path : paths) {
            if (path.ends_with(".acb")) {
                products.push_back({path, sheet, &MakeWholeSheet});
            } else {
                products.push_back({path + ".acb", PackSoundBank(ListCues(SplitBlocks(sheet, "cue")), {})});
                products.push_back({path + ".awb", sheet, &MakeWaveBank});
            }
        }
    }
    if (products.empty())
        throw ContentError("it has no sheet");
    return products;
});

} // namespace
} // namespace Orvel

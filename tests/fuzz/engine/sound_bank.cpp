#include "engine/audio/cue_sheet.h"
#include "tests/fuzz/fuzz_target.h"

#include <set>

namespace Orvel {
namespace {

/// As many as a scene plays at once, each of which may claim a quarter of an hour.
constexpr size_t WavesDecoded = 4;

/// Those that the cues play, and then the first of a bank's, whose waves are numbered.
std::set<std::string> WavesToHear(const CueSheet& sheet)
{
    std::set<std::string> names;
    for (const std::string& name : sheet.CueNames()) {
        const Cue* cue = sheet.Find(name);
        names.insert(cue->waves.begin(), cue->waves.end());
        names.insert(cue->blendWave);
    }
    for (size_t i = 0; i < WavesDecoded; ++i)
        names.insert(std::to_string(i));
    return names;
}

} // namespace
} // namespace Orvel

// A cue sheet or a wave bank from the content, and the first few of its waves decoded as they are before they are
// heard. A damaged sheet loads as nothing, and a damaged wave is logged and left failed.
FUZZ_TARGET({
    .name = "sound_bank",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            const Ref<CueSheet> sheet = CueSheet::Parse(std::string(bytes));
            if (!sheet)
                return;
            size_t decoded = 0;
            for (const std::string& name : WavesToHear(*sheet)) {
                if (const Ref<Waveform> wave = sheet->FindWave(name); wave && decoded++ < WavesDecoded)
                    wave->DecodeNow();
            }
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.AddFiles(seeds.Content(), ".acb", 30);
            seeds.AddFiles(seeds.Content(), ".awb", 10);
        },
});

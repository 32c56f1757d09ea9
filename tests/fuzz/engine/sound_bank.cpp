#include "engine/audio/cue_sheet.h"
#include "tests/fuzz/fuzz_target.h"

// A cue sheet or a wave bank from the content. A damaged one loads as nothing.
FUZZ_TARGET({
    .name = "sound_bank",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            if (const Ref<CueSheet> sheet = CueSheet::Parse(std::string(bytes))) {
                for (const std::string& name : sheet->CueNames())
                    sheet->Find(name);
            }
        },
    .seeds = [](Orvel::Seeds& seeds) { seeds.AddFiles(seeds.Content(), ".acb", 30); },
});

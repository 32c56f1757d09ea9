#include "base/json/json_value.h"
#include "devtools/aging/aging_sequence.h"
#include "tests/fuzz/fuzz_target.h"

// A sequence for unattended play, among the built-in files. Loading one logs whatever it throws and plays nothing.
FUZZ_TARGET({
    .name = "aging_sequences",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Tolerating<std::exception>(
                [&] { Development::Aging::Sequence::AgingSequence::FromJson("fuzzed", JsonValue::Parse(bytes)); });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            const std::filesystem::path folder = seeds.Source() / "assets/builtin/devtools/aging";
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                if (name.ends_with(".json") && !name.ends_with(".record.json"))
                    seeds.AddFiles(folder, name, 1);
            }
        },
});

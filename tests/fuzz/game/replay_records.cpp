#include "devtools/replay/replay_record.h"
#include "tests/fuzz/fuzz_target.h"

#include <cstdlib>

// A developer's replay record, from the data directory's folder, which records also reach from the shared drive. The
// reader logs what is no record and answers none. The panel may save a record that it loaded again, with a new memo,
// so what it writes must read back as the same record.
FUZZ_TARGET({
    .name = "replay_records",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel::Development::Aging::Replay;
            const Orvel::Ref<ReplayRecord> record = ReplayRecord::FromJson(bytes);
            if (!record)
                return;
            record->Memo = "saved again";
            const std::string saved = record->ToJson();
            const Orvel::Ref<ReplayRecord> again = ReplayRecord::FromJson(saved);
            if (!again || again->ToJson() != saved) {
                fmt::print(stderr, "A saved record does not read back:\n{}\n", saved);
                std::abort();
            }
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.AddFiles(seeds.Source() / "assets/builtin/devtools/aging", ".record.json");
            seeds.Add(
                R"({"Memo":"","StartViewName":"TownHome","Logs":[{"ViewName":"TownHome","LayerName":"Layer",)"
                R"("ObjectName":"Menu","Timer":0.5,"Position":{"x":1,"y":-2,"z":0},"eventTypeName":"ToggleOn"}]})");
        },
});

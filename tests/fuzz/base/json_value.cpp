#include "base/json/json_value.h"
#include "base/json/json.h"
#include "tests/fuzz/fuzz_target.h"

// A text of no fixed shape: the content index on the device, the boot's options, notices, stored settings.
FUZZ_TARGET({
    .name = "json_value",
    .run =
        [](std::string_view bytes) {
            Orvel::Tolerating<Orvel::JsonError>([&] { Orvel::JsonValue::Parse(bytes).ToJson(); });
        },
    .seeds = [](Orvel::Seeds& seeds) { seeds.AddFiles(seeds.Source() / "assets/server", ".json"); },
});

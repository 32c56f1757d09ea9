#include "base/json/json_value.h"
#include "base/json/json.h"
#include "tests/fuzz/fuzz_target.h"

#include <fmt/core.h>

#include <cstdlib>

// A text of no fixed shape: the content index on the device, the boot's options, notices, stored settings, which are
// written again as they were read, so what a value is written as must read back as the same value.
FUZZ_TARGET({
    .name = "json_value",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            std::string written;
            Tolerating<JsonError>([&] { written = JsonValue::Parse(bytes).ToJson(); });
            if (!written.empty() && JsonValue::Parse(written).ToJson() != written) {
                fmt::print(stderr, "A written value does not read back:\n{}\n", written);
                std::abort();
            }
        },
    .seeds = [](Orvel::Seeds& seeds) { seeds.AddFiles(seeds.Source() / "assets/server", ".json"); },
});

#include "base/json/json.h"
#include "tests/fuzz/fuzz_target.h"

#include <fmt/core.h>

#include <cstdlib>

namespace Orvel {
namespace {

struct FuzzLeaf {
    std::string name;
    double rate = 0;
    FIELDS(name, rate)
};

/// A field of every kind that a record can have.
struct FuzzRecord {
    bool flag = false;
    int32_t count = 0;
    uint32_t seed = 0;
    int64_t id = 0;
    uint64_t serial = 0;
    float ratio = 0;
    std::string text;
    Ref<FuzzLeaf> leaf;
    std::optional<int32_t> maybe;
    std::vector<Ref<FuzzLeaf>> leaves;
    std::vector<std::vector<int64_t>> grid;
    FIELDS(flag, count, seed, id, serial, ratio, text, leaf, maybe, leaves, grid)
};

} // namespace
} // namespace Orvel

// The reader behind every server answer and every record file: a body that is not JSON is a `JsonError`. What a record
// is written as must read back as the same record, since records are stored and sent as they were read.
FUZZ_TARGET({
    .name = "json_records",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            std::string written;
            Tolerating<JsonError>([&] { written = ToJson(*FromJson<FuzzRecord>(bytes)); });
            if (!written.empty() && ToJson(*FromJson<FuzzRecord>(written)) != written) {
                fmt::print(stderr, "A written record does not read back:\n{}\n", written);
                std::abort();
            }
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.Add(
                R"({"flag":true,"count":-3,"seed":4294967295,"id":9007199254740993,"serial":18446744073709551615,)"
                R"("ratio":0.1,"text":"星\n","leaf":{"name":"a","rate":1e-5},"maybe":null,)"
                R"("leaves":[{"name":"b"},null],"grid":[[1,2],[3]]})");
            seeds.AddFiles(seeds.Source() / "assets/server/api", ".json", 100);
        },
});

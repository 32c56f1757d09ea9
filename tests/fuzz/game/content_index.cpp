#include "content/index/content_index.h"
#include "base/io/files.h"
#include "base/json/json_value.h"
#include "tests/fuzz/fuzz_target.h"

// The content index that the device keeps. The indexer catches `std::runtime_error`, deletes the file and fetches it
// again; anything else would end the client at every start.
FUZZ_TARGET({
    .name = "content_index",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Tolerating<std::runtime_error>([&] { ContentIndex::FromObject(JsonValue::Parse(bytes)); });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            for (const auto& entry : std::filesystem::directory_iterator(seeds.Content() / "DlcAssets")) {
                seeds.AddFiles(entry.path() / "indexes", "");
                // A small one too, which mutations get through faster.
                seeds.Add(
                    R"({"shelves":["a-1","b-2"],"shelf_sizes":[10,20],"items":{"A/B":{"b":1,"s":[0],"x":".png"}},)"
                    R"("scenes":{"S":{"b":0,"s":[]}},"raws":[{"n":"r-1.png","p":"R.png","s":5}],)"
                    R"("scrambles":[{"n":"m-1.bytes","p":"M.bytes","s":7}],"version":"v"})");
            }
        },
});

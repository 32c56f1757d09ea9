#include "base/text/format.h"
#include "stage/units/face/lip_sync_data.h"
#include "tests/fuzz/fuzz_target.h"

// A lip-sync table from a bundle, decoded as the loader decodes it, and then sampled as a player samples it.
FUZZ_TARGET({
    .name = "lip_sync",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Tolerating<FormatError>([&] {
                const Ref<LipSyncDataAsset> asset = LipSyncDataAsset::Decode(bytes);
                for (const auto& position : asset->LipSyncPositionData) {
                    if (position.IsValid()) {
                        for (const int32_t time : {0, 1, 500, 100'000})
                            position.lipSyncPartData.LipSyncDataByTime(time);
                    }
                }
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.AddBundled("lipsync", 30);
            // A position on each line, which once took time that grew with the square of the lines.
            std::string table;
            for (int position = 0; position < 20'000; ++position)
                table += fmt::format("{},\n", position);
            seeds.Add(table);
        },
});

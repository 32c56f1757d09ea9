#include "base/io/files.h"
#include "masterdata/master_data_manager.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game/support/sample_game.h"
#include "tools/content/tables/table_set.h"

#include <span>

// The master data pack, as the boot loads it once it is deciphered. The boot catches any `std::exception`, and shows
// the dialog that ends in a restart.
FUZZ_TARGET({
    .name = "master_data",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Tolerating<std::exception>([&] {
                MasterDataManager::Instance().SetBinaryHash(std::string(SamplePackStamp));
                MasterDataHelper::LoadTablesAll({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            using namespace Orvel;
            // A pack of each table alone, so that each seed is small.
            for (const auto& entry : std::filesystem::directory_iterator(seeds.Source() / "assets/masterdata")) {
                if (entry.path().extension() != ".table")
                    continue;
                TableSet tables;
                tables.AddTables(ReadFile(entry.path()), entry.path().filename().string());
                const std::vector<uint8_t> pack = tables.WritePack();
                seeds.Add({reinterpret_cast<const char*>(pack.data()), pack.size()});
            }
        },
    .setUp = [] { Orvel::UseSampleGame(); },
});

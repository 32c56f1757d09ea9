#include "base/text/format.h"
#include "content/bundles/asset_bundle.h"
#include "content/bundles/bundle_format.h"
#include "tests/fuzz/fuzz_target.h"

// A bundle file on the device, opened as the spawner opens one: a damaged one is a `FormatError`, and is deleted so
// that the next load fetches it again. The names inside are then looked up as loads look them up.
FUZZ_TARGET({
    .name = "bundle",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Tolerating<FormatError>([&] {
                const AssetBundle bundle{std::string(bytes)};
                for (const BundleFormat::File& file : BundleFormat::Read(bytes)) {
                    bundle.Find(std::string(file.name));
                    bundle.SuggestAssetName(file.name);
                    bundle.FindScene(file.name);
                }
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            using namespace Orvel;
            seeds.Add(BundleFormat::Write({{"assets/a.png", "bytes"}, {"assets/b/c.xml", "<Node/>"}}));
            for (const auto& entry : std::filesystem::directory_iterator(seeds.Content() / "DlcAssets"))
                seeds.AddFiles(entry.path() / "bundles", "", 60);
        },
});

#include "content/bundles/asset_bundle_spawner.h"
#include "engine/animation/motion_clip.h"
#include "engine/model/model_asset.h"
#include "tests/support/content.h"

namespace Orvel::AssetBundleSpawner {
namespace {

using SampleModelsFlow = SampleContentFlow;

// Every costume carries the dances of every song, keyed at a steady rate for each bone that they move; the poses that a
// dance holds leave runs of equal keys, of which it keeps the ends alone. With them all, each costume held 1.39 MB of
// keys (70,595 of them), one for each costume that a battle or a stage loads.
TEST_F(SampleModelsFlow, ACostumeKeepsOnlyTheKeysOfItsDancesThatMoveIt)
{
    for (const char* cut : {"mini", "long", "panier", "pants"}) {
        SCOPED_TRACE(cut);
        const Ref<ModelAsset> costume = Await(LoadAsync<ModelAsset>(fmt::format("Models/Costumes/{}", cut)))->Result;
        ASSERT_TRUE(costume);
        size_t bytes = 0;
        size_t keys = 0;
        for (const Ref<MotionClip>& clip : costume->Clips()) {
            for (const MotionChannel& channel : clip->channels) {
                keys += channel.times.size();
                bytes += (channel.times.capacity() + channel.values.capacity()) * sizeof(float);
            }
        }
        EXPECT_LT(bytes, 1'150'000u) << keys << " keys";
    }
}

} // namespace
} // namespace Orvel::AssetBundleSpawner

#include "content/bundles/asset_bundle_spawner.h"
#include "engine/animation/animator.h"
#include "engine/model/model_asset.h"
#include "engine/scene/transform.h"
#include "tests/content/content_flow.h"
#include "tests/engine/model/model_writer.h"

namespace Orvel::AssetBundleSpawner {
namespace {

class ModelLoadFlow : public ContentFlow {
public:
    void SetUp() override
    {
        const std::string model = ModelWriter::Sample();
        WriteAsset("bundles/Models/Costumes/sample.glb", model);
        WriteAsset("bundles/Models/Costumes/broken.glb", model.substr(0, model.size() / 2));
        Publish();
    }
};

TEST_F(ModelLoadFlow, AModelLoadsAsAnAssetOrATemplateAndADamagedOneFailsVisibly)
{
    const Ref<ModelAsset> model = Await(LoadAsync<ModelAsset>("Models/Costumes/sample"))->Result;
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Clips().size(), 1u);
    EXPECT_TRUE(model->Instantiate()->GetTransform()->Find("Root/Arm"));

    const Handle<EngineObject> prefab = Await(LoadAsync<EngineObject>("Models/Costumes/sample"))->Result;
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(prefab->IsTemplate());
    EXPECT_TRUE(Instantiate(prefab)->GetComponent<Animator>()->FindClip("wave"));

    const ExpectedErrors errors("broken");
    const auto broken = Await(LoadAsync<ModelAsset>("Models/Costumes/broken"));
    EXPECT_TRUE(broken->IsError);
    EXPECT_FALSE(broken->Result);
}

} // namespace
} // namespace Orvel::AssetBundleSpawner

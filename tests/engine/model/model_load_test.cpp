#include "content/bundles/asset_bundle_spawner.h"
#include "engine/animation/animator.h"
#include "engine/model/model_asset.h"
#include "engine/render/mesh/mesh_renderer.h"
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

TEST_F(ModelLoadFlow, ATemplateThatNobodyHoldsGoesAfterAWhileAndIsBuiltAgainWhenNextLoaded)
{
    const auto load = [this] { return Await(LoadAsync<EngineObject>("Models/Costumes/sample"))->Result; };
    Handle<EngineObject> prefab = load();
    const int32_t first = prefab->InstanceId();
    const WeakRef<Mesh> mesh = prefab->GetComponentInChildren<SkinnedMeshRenderer>()->mesh;
    Handle<EngineObject> instance = Instantiate(prefab);
    Advance(TemplateRemovalSeconds + 1);
    EXPECT_EQ(Held().templates, 1) << "held by whoever loaded it";
    EXPECT_EQ(load()->InstanceId(), first);

    prefab = nullptr;
    Advance(TemplateRemovalSeconds - 1);
    ASSERT_EQ(Held().templates, 1);
    Advance(2);
    EXPECT_EQ(Held().templates, 0);
    EXPECT_TRUE(instance->GetComponent<Animator>()->FindClip("wave"));
    EXPECT_EQ(instance->GetComponentInChildren<SkinnedMeshRenderer>()->mesh, mesh.Lock())
        << "an instance keeps what it shares with its template";
    Destroy(instance);
    Step();
    EXPECT_FALSE(mesh.Lock()) << "the model's data goes with the last who used it";

    prefab = load();
    ASSERT_TRUE(prefab);
    EXPECT_NE(prefab->InstanceId(), first);
    instance = Instantiate(prefab);
    EXPECT_TRUE(instance->GetComponent<Animator>()->FindClip("wave"));
    EXPECT_TRUE(instance->GetComponentInChildren<SkinnedMeshRenderer>()->mesh);

    // A screen that loads one model after another has those that nobody holds go at once.
    prefab = nullptr;
    UnloadUnusedAssets();
    EXPECT_EQ(Held().templates, 0);
}

} // namespace
} // namespace Orvel::AssetBundleSpawner

/*
 * Loads a bundled glTF model through the asset bundle spawner and checks what comes back, how long
 * a template outlives its last holder and what its copies share with it. The tests start from the
 * same published files, one good and one damaged. Loading as ModelAsset gives the model, while
 * loading the same path as EngineObject gives a template to instantiate. The lifetime tests drop
 * handles, move the clock with Advance and count Held().templates, so the order of those steps
 * matters.
 */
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
        // Half of the bytes keep the GLB header, but the length it states runs past the end of the
        // file, so this load finds a file and fails on its content.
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

    // Declared before the damaged load starts, and alive until the test ends.
    const ExpectedErrors errors("broken");
    const auto broken = Await(LoadAsync<ModelAsset>("Models/Costumes/broken"));
    EXPECT_TRUE(broken->IsError);
    EXPECT_FALSE(broken->Result);
}

TEST_F(ModelLoadFlow, ATemplateThatNobodyHoldsGoesAfterAWhileAndIsBuiltAgainWhenNextLoaded)
{
    // Only the result leaves the lambda, so the caller's handle is what holds the template.
    const auto load = [this] { return Await(LoadAsync<EngineObject>("Models/Costumes/sample"))->Result; };
    Handle<EngineObject> prefab = load();
    // A plain number, which can be compared later without keeping the template alive.
    const int32_t first = prefab->InstanceId();
    const WeakRef<Mesh> mesh = prefab->GetComponentInChildren<SkinnedMeshRenderer>()->mesh;
    Handle<EngineObject> instance = Instantiate(prefab);
    Advance(TemplateRemovalSeconds + 1);
    EXPECT_EQ(Held().templates, 1) << "held by whoever loaded it";
    // The same id means that the kept template was handed out again. This temporary handle ends
    // with the statement.
    EXPECT_EQ(load()->InstanceId(), first);

    prefab = nullptr;
    // The time counts from the release: one second short of the limit the template is still there,
    // and two more seconds take it one past.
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
    // The clock has not moved since the release, so it is this call that removes the template.
    UnloadUnusedAssets();
    EXPECT_EQ(Held().templates, 0);
}

// A template built again while copies of the last one live, as a stage's do once nobody holds the template, takes the
// mesh, the picture and the motion that they still use rather than holding a second set.
TEST_F(ModelLoadFlow, ATemplateBuiltAgainSharesWhatCopiesOfTheLastOneStillUse)
{
    const auto load = [this] { return Await(LoadAsync<EngineObject>("Models/Costumes/sample"))->Result; };
    const auto meshOf = [](const Handle<EngineObject>& model) {
        return model->GetComponentInChildren<SkinnedMeshRenderer>()->mesh;
    };
    const auto pictureOf = [](const Handle<EngineObject>& model) {
        return model->GetComponentInChildren<SkinnedMeshRenderer>()->SharedMaterials().at(0)->MainTexture();
    };
    Handle<EngineObject> prefab = load();
    const Handle<EngineObject> copy = Instantiate(prefab);
    const int32_t first = prefab->InstanceId();
    prefab = nullptr;
    Advance(TemplateRemovalSeconds + 1);
    // Were the old template still held, the load below would return it and the comparisons would
    // prove nothing.
    ASSERT_EQ(Held().templates, 0);

    prefab = load();
    ASSERT_NE(prefab->InstanceId(), first) << "built again";
    EXPECT_EQ(meshOf(prefab), meshOf(copy)) << "one mesh in memory, not one for each build";
    // Two null pictures would compare equal, so one is checked first.
    ASSERT_TRUE(pictureOf(copy));
    EXPECT_EQ(pictureOf(prefab), pictureOf(copy));
    EXPECT_EQ(prefab->GetComponent<Animator>()->FindClip("wave"), copy->GetComponent<Animator>()->FindClip("wave"));

    // With no copy left, the next build reads its own.
    const WeakRef<Mesh> shared = meshOf(copy);
    Destroy(copy);
    prefab = nullptr;
    UnloadUnusedAssets();
    Step();
    // With the old mesh gone, the load below cannot borrow it.
    ASSERT_FALSE(shared.Lock());
    prefab = load();
    EXPECT_TRUE(meshOf(prefab));
    EXPECT_TRUE(pictureOf(prefab));
}

} // namespace
} // namespace Orvel::AssetBundleSpawner

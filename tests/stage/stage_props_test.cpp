#include "stage/stages/stage_props.h"

#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/reactive/broker.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "masterdata/resource_paths.h"
#include "messages/live_demo_messages.h"
#include "tests/content/content_flow.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

class StagePropsFlow : public ContentFlow {
public:
    void SetUp() override
    {
        LoadSampleMasterData();
        // Star is the only board written, so a load of "Boards/Moon" has nothing to find and
        // serves as the failing case.
        WriteAsset("bundles/Boards/Star.png", Png(4, 4));
        Publish();
    }

    Handle<StageTextureLoader> Loader()
    {
        const Handle<EngineObject> root = Layouts::Build(
            Markup::Parse(R"(<Object script="MeshRenderer StageTextureLoader" sharedMaterials="Stage/Unlit"/>)",
                          "test.xml"),
            "Board");
        root->MoveToScene(Scenes::Active());
        return root->GetComponent<StageTextureLoader>();
    }

    std::vector<bool> outcomes;
    // The callback holds the fixture itself, and an entry of `false` means that a load succeeded.
    std::function<void(bool)> Record()
    {
        return [this](bool isError) { outcomes.push_back(isError); };
    }
};

TEST_F(StagePropsFlow, APictureLoadsOnceOntoACopyOfTheMaterialAndAFailureWaitsForAClear)
{
    const auto loader = Loader();
    const Ref<Material> original = loader->GetComponent<Renderer3D>()->SharedMaterial();
    loader->Load("Boards/Star", Record());
    RunUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(loader->CurrentState(), StageTextureLoader::State::Finished);
    EXPECT_NE(loader->GetComponent<Renderer3D>()->SharedMaterial(), original);
    EXPECT_TRUE(loader->GetComponent<Renderer3D>()->SharedMaterial()->MainTexture());
    EXPECT_FALSE(original->MainTexture());

    // Nothing loads until it is cleared, not even another picture.
    loader->Load("Boards/Star", Record());
    loader->Load("Boards/Moon", Record());
    // Ten frames give the two refused loads time to report. The list still holds the single
    // `false` of the first load, so a refused load does not call back either.
    Step(10);
    EXPECT_EQ(outcomes, std::vector<bool>{false});

    loader->Clear();
    const ExpectedErrors missing("Boards/Moon");
    loader->Load("Boards/Moon", Record());
    RunUntil([&] { return outcomes.size() == 2; });
    EXPECT_EQ(outcomes.back(), true);
    EXPECT_EQ(loader->CurrentState(), StageTextureLoader::State::Error);
}

TEST_F(StagePropsFlow, ABoardShowsTheStandInsPictureUnlessItIsNone)
{
    const auto board = EngineObject::Create("board")->AddComponent<AvatarBoard>();
    Broker::Publish(OverrideAvatarLargeBoardMessage{1011, 2021});
    Broker::Publish(OverrideAvatarLargeBoardMessage{1012, 0});
    EXPECT_EQ(board->ResolveOverrideAvatarBoardPath(1011), ResourcePaths::Format(PathType::AvatarLarge, 2021));
    EXPECT_EQ(board->ResolveOverrideAvatarBoardPath(1012), ResourcePaths::Format(PathType::AvatarLarge, 1012));
}

} // namespace
} // namespace Orvel

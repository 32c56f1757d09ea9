/*
 * Takes the stage loader through loads and unloads of two small scenes and a sub-stage layout.
 * Load returns a counter raised by the completion callback, so a test can wait for a stage or show
 * that an abandoned load never completed. Has and CurrentStage then tell what is left standing.
 */
#include "stage/stages/stage_scene_loader.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "engine/scene/scene.h"
#include "stage/stages/stage_reference.h"
#include "tests/content/content_flow.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

class StageSceneLoaderFlow : public ContentFlow {
public:
    void SetUp() override
    {
        LoadSampleMasterData();
        WriteAsset("bundles/Stages/Hall.scene", "<Object/>");
        WriteAsset("bundles/Stages/Garden.scene", "<Object/>");
        WriteAsset("bundles/Stages/Models/HallLights.xml", R"(<Object script="SubStageReference"/>)");
        Publish();
    }

    /// Loads and answers how often the stage completed.
    std::shared_ptr<int> Load(const std::string& stage, const std::string& sub = "")
    {
        // The callback shares ownership of the counter, so a completion that comes after the
        // test's own pointer is gone still has something to write to.
        const auto completions = std::make_shared<int>(0);
        loader->LoadStage(stage, sub, false, [completions] { ++*completions; });
        return completions;
    }

    /// A scene's root takes the scene's name.
    static bool Has(std::string_view objectName)
    {
        // Only roots are compared, not their children, so finding a sub-stage here also shows that
        // it stands as a root of its scene.
        for (const Handle<Scene>& scene : Scenes::Loaded()) {
            for (const Handle<EngineObject>& root : scene->RootObjects()) {
                if (root->ObjectName() == objectName)
                    return true;
            }
        }
        return false;
    }

    // Created while the fixture is constructed, and so before SetUp publishes the content.
    Handle<StageSceneLoader> loader = ComponentLocator::Create<StageSceneLoader>();
};

TEST_F(StageSceneLoaderFlow, AStageStandsWithItsSubStageAsTheActiveScene)
{
    const auto completed = Load("Hall", "HallLights");
    RunUntil([&] { return *completed > 0; });
    EXPECT_EQ(StageSceneLoader::CurrentStage(), "Hall");
    EXPECT_EQ(Scenes::Active()->Name(), "Hall");
    EXPECT_TRUE(Has("HallLights"));
    // The sub-stage is the last root because it joins the stage's scene after the scene's own
    // root.
    EXPECT_EQ(Scenes::Active()->RootObjects().back()->GetComponent<SubStageReference>()->SubStageName(), "HallLights");
    EXPECT_FALSE(loader->IsLoading());
}

TEST_F(StageSceneLoaderFlow, AStageOrderedAwayGivesWayToTheNextRequestOfTheSameFrame)
{
    // The dance scene unloads and loads again in one frame, while the last load has yet to finish.
    const auto first = Load("Hall", "HallLights");
    Step();
    loader->UnloadStage();
    const auto second = Load("Garden");
    RunUntil([&] { return *second > 0; });
    // The extra frames give the abandoned load a chance to turn up late, before the test checks
    // that neither its stage nor its callback did.
    Step(5);
    EXPECT_EQ(*first, 0);
    EXPECT_EQ(StageSceneLoader::CurrentStage(), "Garden");
    EXPECT_FALSE(Has("Hall"));
    EXPECT_FALSE(Has("HallLights"));
    EXPECT_TRUE(Has("Garden"));

    // Loading the same stage again replaces it.
    loader->UnloadStage();
    const auto third = Load("Garden");
    RunUntil([&] { return *third > 0; });
    // Counted because Has would be just as content with two Gardens, the old one and the new.
    EXPECT_EQ(Count(Scenes::Loaded(), [](const auto& scene) { return scene->Name() == "Garden"; }), 1);
}

TEST_F(StageSceneLoaderFlow, AnUnloadWhileTheStageIsPreparedLeavesNothingAndCompletesNothing)
{
    const auto completed = Load("Hall");
    loader->UnloadStage();
    Step(30);
    // Steps are taken on both sides of this: content still on its way is allowed to arrive, and
    // whatever its arrival would set off gets frames to happen in.
    FinishLoading(*this);
    Step(30);
    EXPECT_EQ(*completed, 0);
    EXPECT_FALSE(Has("Hall"));
    EXPECT_TRUE(StageSceneLoader::CurrentStage().empty());
    EXPECT_FALSE(loader->IsLoading());
}

TEST_F(StageSceneLoaderFlow, AMissingStageIsLoggedAndItsCallerGoesOn)
{
    const ExpectedErrors errors("Nowhere");
    // The callback comes even though the stage could not be loaded, so a caller waiting for it is
    // not stuck. The empty CurrentStage is what tells failure from success.
    const auto completed = Load("Nowhere", "NoLights");
    RunUntil([&] { return *completed > 0; });
    EXPECT_TRUE(StageSceneLoader::CurrentStage().empty());
    EXPECT_FALSE(loader->IsLoading());
}

TEST_F(StageSceneLoaderFlow, ARequestWhileAnotherLoadsIsDropped)
{
    const auto first = Load("Hall");
    // The refusal is told at once by the return value, and the load already running goes on to its
    // end.
    EXPECT_FALSE(loader->LoadStage("Garden", false, {}));
    RunUntil([&] { return *first > 0; });
    EXPECT_EQ(StageSceneLoader::CurrentStage(), "Hall");
}

} // namespace
} // namespace Orvel

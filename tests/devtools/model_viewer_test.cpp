#include "devtools/test_views/model_viewer.h"
#include "engine/reactive/broker.h"
#include "engine/scene/transform.h"
#include "stage/camera/camera_rig.h"
#include "tests/support/canvas_test.h"

namespace Orvel {
namespace {

using namespace Orvel::Test;

class ModelViewerTest : public CanvasTest {
protected:
    ModelViewerTest()
    {
        SetField(viewer, "virtualCamera", OptionalHandle<CameraRigVirtualCamera>(camera));
        SetField(viewer, "modelLookPoint", lookPoint->GetTransform());
        dolly->path = {{0, 0, 0}, {4, 0, 0}};
    }

    Handle<ModelsViewer> viewer = Spawn<ModelsViewer>();
    Handle<CameraRigVirtualCamera> camera = Spawn<CameraRigVirtualCamera>();
    Handle<CameraRigTrackedDolly> dolly = camera->AddComponent<CameraRigTrackedDolly>();
    Handle<EngineObject> lookPoint = EngineObject::Create("look point");
};

TEST_F(ModelViewerTest, TheCameraCirclesItsPathWithoutEnd)
{
    dolly->pathPosition = 1;
    Broker::Publish(ModelViewerMessage{MoveType::Right});
    EXPECT_EQ(dolly->pathPosition, 0) << "past the end it comes in at the start";
    Broker::Publish(ModelViewerMessage{MoveType::Right});
    EXPECT_FLOAT_EQ(dolly->pathPosition, 0.1f);
    Broker::Publish(ModelViewerMessage{MoveType::Left});
    Broker::Publish(ModelViewerMessage{MoveType::Left});
    EXPECT_EQ(dolly->pathPosition, 1) << "and before the start at the end";
}

TEST_F(ModelViewerTest, HeightZoomAndLookPointStopAtTheirLimits)
{
    for (int step = 0; step < 30; ++step)
        Broker::Publish(ModelViewerMessage{MoveType::Top});
    EXPECT_FLOAT_EQ(dolly->pathOffset.y, ModelsViewer::MaxMovePosition);

    Broker::Publish(PinchZoomMessage{1000});
    EXPECT_FLOAT_EQ(dolly->pathOffset.x, ModelsViewer::MaxZoomPoint);
    Broker::Publish(PinchZoomMessage{-1000});
    EXPECT_FLOAT_EQ(dolly->pathOffset.x, ModelsViewer::MinZoomPoint);

    Broker::Publish(DoubleDragMessage{MoveType::Bottom});
    EXPECT_EQ(lookPoint->GetTransform()->LocalPosition().y, 0);
    for (int step = 0; step < 200; ++step)
        Broker::Publish(DoubleDragMessage{MoveType::Top});
    EXPECT_FLOAT_EQ(lookPoint->GetTransform()->LocalPosition().y, ModelsViewer::MaxLookPosition);

    // The offset moves the camera off its path.
    EXPECT_FLOAT_EQ(camera->UpdatePose().position.y, ModelsViewer::MaxMovePosition);
}

TEST_F(ModelViewerTest, WithoutAVirtualCameraTheGesturesMoveNothing)
{
    const auto alone = Spawn<ModelsViewer>();
    EXPECT_FALSE(alone->Dolly());
    alone->MoveHorizontal(MoveType::Right);
    alone->SetDollyOffset(1, 2, 3);
}

TEST_F(ModelViewerTest, ASkillAnimationAlsoNeedsItsFaceName)
{
    const auto names = Spawn<AnimationPartsNames>();
    SetField(names, "partsAnimationNames",
             std::vector<std::string>{"dance_uniform", "skill_1_uniform", "skill_1_face_01", "skill_2_uniform"});
    for (const auto& [animation, exists] : std::vector<std::pair<std::string, bool>>{
             {"dance", true}, {"skill_1", true}, {"skill_2", false}, {"walk", false}})
        EXPECT_EQ(names->ExistsPartsAnimations(animation, "uniform_01", "face_01"), exists) << animation;
}

} // namespace
} // namespace Orvel

#include "devtools/test_views/model_viewer.h"
#include "devtools/test_views/vcam_changer.h"
#include "engine/reactive/broker.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "stage/camera/camera_rig.h"
#include "stage/timeline/scene_tracks.h"
#include "tests/support/canvas_test.h"
#include "tests/support/expected_errors.h"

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

TEST_F(ModelViewerTest, TheDollyChangerGoesRoundItsClipsInOneDrawnOrder)
{
    const auto track = New<TrackedDollyControlTrack>();
    for (const double start : {0.0, 2.0, 4.0}) {
        const auto clip = New<Clip>();
        clip->start = start;
        clip->duration = 2;
        track->clips.push_back(clip);
    }
    const auto asset = New<TimelineAsset>();
    asset->rootTracks = {New<Track>(), track};

    const Handle<EngineObject> object = EngineObject::Create("dolly");
    object->SetActive(false);
    const auto director = object->AddComponent<TimelineDirector>();
    director->SetAsset(asset);
    const auto changer = object->AddComponent<Demo::VCamChanger>();
    SetField(changer, "playableDirector", OptionalHandle<TimelineDirector>(director));
    object->SetActive(true);
    Step();
    ASSERT_TRUE(changer->IsValid());

    std::vector<double> round;
    for (int shot = 0; shot < 6; ++shot) {
        round.push_back(director->Time());
        Broker::Publish(Demo::VCamChangeMessage{});
    }
    EXPECT_EQ(std::set<double>(round.begin(), round.begin() + 3), (std::set<double>{0, 2, 4}));
    EXPECT_EQ(std::vector<double>(round.begin(), round.begin() + 3),
              std::vector<double>(round.begin() + 3, round.end()));
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(ModelViewerTest, TheDollyChangerWithoutADollyTrackSaysSo)
{
    const auto asset = New<TimelineAsset>();
    asset->rootTracks = {New<Track>()};
    const Handle<EngineObject> object = EngineObject::Create("no dolly");
    object->SetActive(false);
    const auto director = object->AddComponent<TimelineDirector>();
    director->SetAsset(asset);
    const auto changer = object->AddComponent<Demo::VCamChanger>();
    SetField(changer, "playableDirector", OptionalHandle<TimelineDirector>(director));
    const ExpectedErrors error("the timeline has no dolly track");
    object->SetActive(true);
    EXPECT_FALSE(changer->IsValid());
}

} // namespace
} // namespace Orvel

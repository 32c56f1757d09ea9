/*
 * Drives the viewer that turns a 3D avatar and moves the camera around her, partly by direct calls
 * to Pinch, BeginDragAt and DragTo and partly by posted input events. The viewer does nothing
 * until Attach gives it a camera and an avatar root, and nothing again after Clear. Pinches and
 * the wheel change the camera's distance, drags turn her or change the camera's height, and the
 * two resets bring both back over time. The checks read the world transforms, in which a smaller z
 * is nearer to her.
 */
#include "town/member/detail/avatar_3d_viewer.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "stage/graphics/rendering_unit_texture.h"
#include "tests/support/engine_test.h"
#include "ui/touch/touch_animation.h"

namespace Orvel {
namespace {

using Touches = Avatar3DViewer::PinchTouches;

/// A camera 6 in front of her, on a rig that is turned to face her, so that its own +z leads towards her.
class Avatar3DViewerTest : public EngineTest {
public:
    // Half a turn about y maps the local z of -6 to a world z of +6, with her at the origin. The
    // tests therefore expect 6 minus the distance travelled.
    Avatar3DViewerTest()
    {
        Step();
        rig->SetRotation(Quaternion::AngleAxis(180, Vector3(0, 1, 0)));
        camera->SetParent(rig);
        camera->SetLocalPosition(Vector3(0, 0.4f, -6));
    }

    // Kept out of the constructor so that a test can place the camera first or check the viewer
    // before it is attached.
    void Attach() { viewer->Attach(camera, root); }

    /// Puts two fingers down that far apart, then moves them to each distance in turn.
    void PinchThrough(std::initializer_list<float> distances, float from = 100)
    {
        // Each call starts a new pinch at the from distance, so the distances of an earlier call
        // have no effect on it.
        viewer->Pinch({.Count = 2, .IsSecondBegan = true, .Distance = from});
        for (float distance : distances)
            viewer->Pinch({.Count = 2, .IsMoved = true, .Distance = distance});
    }

    /// The world z that a pinch of that many pixels travels.
    static float Travel(float pixels) { return pixels * 15 * Time::Delta(); }

    // These initialisers run after the EngineTest base is constructed and before the constructor's
    // body, which already uses rig and camera.
    Handle<Transform> rig = EngineObject::Create("rig")->GetTransform();
    Handle<Transform> camera = EngineObject::Create("camera")->GetTransform();
    Handle<RenderingUnitAvatarRoot> root = Spawn<RenderingUnitAvatarRoot>();
    Handle<Avatar3DViewer> viewer = Spawn<Avatar3DViewer>();
};

TEST_F(Avatar3DViewerTest, APinchStaysBetweenTheNearestDistanceAndTheStart)
{
    Attach();
    // Four pixels of the fingers make about one step of the camera.
    const float step = Travel(4);

    // Each move is measured from the one before: 100 to 104 and 104 to 108 are four pixels each,
    // so two steps. Measured from the start they would make three.
    PinchThrough({104, 108});
    EXPECT_NEAR(camera->Position().z, 6 - 2 * step, 1e-4) << "spreading comes nearer";
    PinchThrough({96});
    EXPECT_NEAR(camera->Position().z, 6 - step, 1e-4) << "closing goes back";

    // Twelve pixels ask for three steps at once. A move that would pass the limit is refused whole
    // and not cut down to it, so the camera does not end up at the limit.
    PinchThrough({112});
    EXPECT_NEAR(camera->Position().z, 6 - step, 1e-4) << "a step past the nearest distance does not move at all";
    PinchThrough({88});
    EXPECT_NEAR(camera->Position().z, 6 - step, 1e-4) << "nor one beyond where it started";
    // Two pixels of closing are half a step back, which stays within the start distance and is
    // carried out.
    PinchThrough({98});
    EXPECT_NEAR(camera->Position().z, 6 - step / 2, 1e-4) << "but one short of it does";
}

TEST_F(Avatar3DViewerTest, TwoFingersOnTheScreenPinchOnlyWhileMultiTouchIsOn)
{
    using enum InputEvent::Kind;
    Attach();
    // Puts a second finger beside the first and spreads them by four pixels.
    const auto spread = [] {
        // Finger 1 rests at x 0, so the distance goes from 100 to 104. Each event gets a frame of
        // its own, and lifting finger 2 at the end lets the next call begin a fresh pinch.
        Input::Post({.kind = PointerDown, .position = {100, 100}, .finger = 2});
        Step();
        Input::Post({.kind = PointerMove, .position = {104, 100}, .finger = 2});
        Step();
        Input::Post({.kind = PointerUp, .position = {104, 100}, .finger = 2});
        Step(2);
    };
    Input::Post({.kind = PointerDown, .position = {0, 100}, .finger = 1});
    Step();

    // The switch is static and not part of the viewer, so it outlives a single spread. The test
    // ends with it turned on.
    TouchUtil::DisableMultiTouch();
    spread();
    EXPECT_NEAR(camera->Position().z, 6, 1e-4) << "the second finger was ignored";

    TouchUtil::EnableMultiTouch();
    spread();
    EXPECT_LT(camera->Position().z, 6 - 1e-3) << "spreading came nearer";
}

TEST_F(Avatar3DViewerTest, ThreeFingersNeitherPinchNorDrag)
{
    Attach();
    const Vector3 start = camera->Position();
    viewer->Pinch({.Count = 3, .IsMoved = true, .Distance = 300});
    viewer->BeginDragAt({0, 0});
    viewer->DragTo({0, 200}, 3);
    EXPECT_EQ(camera->Position(), start);
    EXPECT_EQ(root->GetTransform()->Rotation(), Quaternion());

    // The same point again, now with one finger. Had the three-finger drag moved the start point
    // to it, the distance would be zero and the camera would stay.
    viewer->DragTo({0, 200}, 1);
    EXPECT_NE(camera->Position(), start) << "the start point was kept through the three-finger drag";
}

TEST_F(Avatar3DViewerTest, ADragMovesNothingUnderFifteenPixelsAStep)
{
    Attach();
    camera->SetLocalPosition(Vector3(0, 0.42f, -6));
    const Vector3 start = camera->Position();
    // The steps to 114 and 128 are 14 pixels each on both axes. The second is 28 from where the
    // drag began, so the threshold applies to the step from the last point and not to the total.
    viewer->BeginDragAt({100, 100});
    viewer->DragTo({114, 114}, 1);
    viewer->DragTo({128, 128}, 1);
    EXPECT_EQ(camera->Position(), start);
    EXPECT_EQ(root->GetTransform()->Rotation(), Quaternion());

    // Exactly 15 is enough, and each axis is judged alone: x turns her and y moves the camera.
    viewer->DragTo({143, 128}, 1);
    EXPECT_NE(root->GetTransform()->Rotation(), Quaternion()) << "a sideways step of 15 turns her";
    viewer->DragTo({143, 113}, 1);
    EXPECT_NE(camera->Position(), start) << "an upright step of 15 moves the camera";

    viewer->IsDragDisable = true;
    const Quaternion turned = root->GetTransform()->Rotation();
    viewer->BeginDragAt({0, 0});
    viewer->DragTo({300, 0}, 1);
    EXPECT_EQ(root->GetTransform()->Rotation(), turned);
}

TEST_F(Avatar3DViewerTest, TheCameraStaysWithinItsHeights)
{
    struct Case {
        float height, modelHeight, expected;
    };
    // The upper limit is the model's height plus the margin, 1.5 + 0.4 = 1.9, and the lower is the
    // fixed 0.45. Heights on a limit or between the two pass through unchanged.
    for (const Case& c : {Case{2.0f, 1.5f, 1.9f}, Case{1.9f, 1.5f, 1.9f}, Case{1.2f, 1.5f, 1.2f},
                          Case{0.3f, 1.5f, 0.45f}, Case{0.45f, 1.5f, 0.45f}})
        EXPECT_FLOAT_EQ(Avatar3DViewer::ConbertVerticalHeight(c.height, c.modelHeight, 0.4f, 0.45f), c.expected)
            << c.height << " over a model of " << c.modelHeight;
}

TEST_F(Avatar3DViewerTest, NothingActsUntilAttachedOrAfterClear)
{
    const Vector3 start = camera->Position();
    viewer->ResetRotation(0.4f);
    viewer->ResetZoom(0.4f);
    PinchThrough({140});
    viewer->BeginDragAt({0, 0});
    viewer->DragTo({0, 100}, 1);
    // Longer than the 0.4 seconds of the resets, so an animation that had wrongly begun would have
    // shown by now.
    Advance(0.5);
    EXPECT_FALSE(viewer->IsInitialized());
    EXPECT_EQ(camera->Position(), start);

    Attach();
    viewer->Clear();
    PinchThrough({140});
    EXPECT_FALSE(viewer->IsInitialized());
    EXPECT_EQ(camera->Position(), start);
}

TEST_F(Avatar3DViewerTest, EachNotchOfTheWheelComesNearerByOneStepHoweverLongTheFrames)
{
    // Her standing view: the camera 3.1 from her, 0.6 from the nearest it may come.
    camera->SetLocalPosition(Vector3(0, 0.4f, -3.1f));
    Attach();
    const auto turnTheWheel = [](float notches, double frameSeconds) {
        Input::Post({.kind = InputEvent::Kind::Wheel, .position = {100, 100}, .wheel = {0, notches}});
        Engine::Step(frameSeconds);
    };
    // A notch travels a fixed distance, whereas a pinch scales with the frame time. Frames of 1/15
    // and 1/60 of a second differ fourfold and must still give the same step.
    const float step = Avatar3DViewer::WheelNotchTravel;

    turnTheWheel(1, 1.0 / 15);
    EXPECT_NEAR(camera->Position().z, 3.1f - step, 1e-4) << "a notch on a slow frame";
    turnTheWheel(1, 1.0 / 60);
    EXPECT_NEAR(camera->Position().z, 3.1f - 2 * step, 1e-4) << "the same on a quick one";
    turnTheWheel(-1, 1.0 / 15);
    EXPECT_NEAR(camera->Position().z, 3.1f - step, 1e-4) << "a notch the other way goes back";
    // More notches than there is room for. As the one that would pass the limit is refused, the
    // camera may stop short of 2.5 by less than a step, hence the two bounds below.
    for (int notch = 0; notch < 10; ++notch)
        turnTheWheel(1, 1.0 / 30);
    EXPECT_GE(camera->Position().z, 2.5f - 1e-4f) << "no nearer than she may come";
    EXPECT_LT(camera->Position().z, 2.5f + step) << "but within a notch of it";
}

TEST_F(Avatar3DViewerTest, TheResetsTakeHerAndTheCameraBack)
{
    Attach();
    PinchThrough({108});
    viewer->BeginDragAt({0, 0});
    viewer->DragTo({40, 0}, 1);
    // Makes sure that she has turned, or the reset would have nothing to undo.
    ASSERT_NE(root->GetTransform()->Rotation(), Quaternion());

    viewer->ResetRotation(0.4f);
    viewer->ResetZoom(0.4f);
    // Both resets run side by side for 0.4 seconds, and this lets them finish.
    Advance(0.5);
    EXPECT_NEAR(camera->Position().z, 6, 1e-4);
    const Quaternion rotation = root->GetTransform()->Rotation();
    // A quaternion and its negative are the same rotation, so w may end at 1 or -1 when she faces
    // forward again.
    EXPECT_NEAR(std::abs(rotation.w), 1, 1e-4);
}

} // namespace
} // namespace Orvel

/*
 * Checks how the eyes of a face follow a target by shifting the pupils and highlights of their
 * materials. The plain tests call static functions that need no scene: LookAtStep for the pupils
 * and Ease for the sliding limit. The fixture builds two eyes for what depends on a set-up
 * controller, namely the highlight and the values written to each renderer.
 */
#include "stage/units/face/eye_controller.h"

#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/stock_shaders.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::FloatNear;

class EyeControllerTest : public EngineTest {
public:
    EyeControllerTest()
    {
        const auto face = EngineObject::Create("Face");
        // The loop goes over pointers to the members, so that the new renderers land in left and
        // right. Each eye gets a material of its own.
        for (auto* eye : {&left, &right}) {
            *eye = EngineObject::Create("Eye", face->GetTransform())->AddComponent<MeshRenderer>();
            const auto material = New<Material>(StockShaders::Unlit);
            material->SetVector(EyeController::EyePupilUvPropertyName, {1, 1, 0, 0});
            material->SetVector(EyeController::EyeHighlightUvPropertyName, {1, 1, 0, 0});
            (*eye)->SetSharedMaterial(material);
        }
        eyes = face->AddComponent<EyeController>();
        eyes->Setup(nullptr, left, right);
    }

    Handle<MeshRenderer> left;
    Handle<MeshRenderer> right;
    Handle<EyeController> eyes;
};

TEST(EyeController, PupilsTurnTowardTheTargetByTheStrength)
{
    const struct {
        Vector3 direction;
        float strength;
        Vector2 current;
        Vector2 expected;
    } cases[] = {
        {{0, 0, 1}, 0.5f, {0.1f, 0.08f}, {0.05f, 0.04f}},
        // Behind the eye and aside: a right angle, which the clamp holds.
        {{1, 0, -1}, 1, {0, 0}, {-0.0625f, 0}},
        {{0, 1, 0}, 1, {0, 0}, {0, 0.05f}},
        // No strength keeps the pupils; more than full scales the wanted offset.
        {{1, 1, 1}, 0, {0.03f, 0.02f}, {0.03f, 0.02f}},
        {{-1, 0, 1}, 2, {0, 0}, {0.125f, 0}},
    };
    for (const auto& test : cases) {
        const Vector2 step = EyeController::LookAtStep(test.direction, test.strength, test.current);
        EXPECT_THAT(step.x, FloatNear(test.expected.x, 1e-5f)) << test.direction.x << test.strength;
        EXPECT_THAT(step.y, FloatNear(test.expected.y, 1e-5f)) << test.direction.y << test.strength;
    }
}

TEST_F(EyeControllerTest, TheHighlightFollowsThePupilAndSinksWhenTheEyesLookDown)
{
    // Vertically the highlight moves only for a downward look: pupils fully up give 0, fully down
    // give -0.1. Fully sideways gives 0.05. The factor 0.5 agrees with the HighlightAmount
    // expected in the last test.
    EXPECT_EQ(eyes->HighlightStep({0, EyeController::EyePupilOffsetY}), Vector2(0, 0));
    EXPECT_THAT(eyes->HighlightStep({0, -EyeController::EyePupilOffsetY}).y, FloatNear(-0.2f * 0.5f, 1e-6f));
    EXPECT_THAT(eyes->HighlightStep({EyeController::EyePupilOffsetX, 0}).x, FloatNear(0.1f * 0.5f, 1e-6f));
}

TEST(EyeController, TheLimitSlidesAlongASmoothCurveAndAtOnceWithoutATime)
{
    EXPECT_EQ(EyeController::Ease(0, 1, 0.25f, 0.5f), 0.5f);
    // A fifth of the way through, the smooth curve gives 3 * 0.04 - 2 * 0.008 = 0.104, below the
    // 0.2 of a straight line. In the next check the time is past the duration, and the result
    // stops at 1.
    EXPECT_THAT(EyeController::Ease(0, 1, 0.1f, 0.5f), FloatNear(0.104f, 1e-5f));
    EXPECT_EQ(EyeController::Ease(0, 1, 1, 0.5f), 1);
    // No time to slide: a timer that has not moved must not give 0 over 0.
    EXPECT_EQ(EyeController::Ease(-0.2f, 0, 0, 0), 0);
}

TEST_F(EyeControllerTest, AMaterialsOffsetsAreWrittenThroughEachEyesOwnBlock)
{
    eyes->LimitHighlight(0, true);
    Step();
    // Looking straight ahead with the limit on: the pupil stays, the highlight in its band.
    EXPECT_EQ(eyes->LeftEyePupilOffset(), Vector2(0));
    // The offsets go into the renderer's property block, and the shared material must keep the
    // values it was made with.
    EXPECT_EQ(left->PropertyBlock().GetVector(EyeController::EyeHighlightUvPropertyName), glm::vec4(1, 1, 0, 0));
    EXPECT_EQ(left->SharedMaterial()->GetVector(EyeController::EyePupilUvPropertyName), glm::vec4(1, 1, 0, 0));

    // This has to come before the message: with the strength disabled, the message starts no
    // tracking and its 0.9 does not replace the highlight amount.
    eyes->DisableEyeOffsetStrength(true);
    eyes->OnLookAtTarget(LookAtTargetMessage(LookAtTargetType::VirtualCamera, 0, 1, 1, 0.9f));
    EXPECT_FALSE(eyes->IsTracking());
    EXPECT_EQ(eyes->HighlightAmount(), 0.5f);
}

} // namespace
} // namespace Orvel

/*
 * Plays expressions, sung vowels, blinks and tints on the small face and reads the result back as
 * blend shape weights. The brows, the eyes and the mouth are driven apart from each other: a blink
 * takes over the eyelids, a vowel takes over the mouth, and an expression gets the parts that are
 * free. The tests start overlapping motions in a chosen order and advance time to see which one
 * wins.
 */
#include "stage/units/face/facial_messages.h"
#include "tests/stage/units/face_test.h"
#include "tests/support/expected_errors.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::FloatNear;

class FacialActionTest : public FaceTest {
public:
    // Index 0 is eye_smile and index 1 is eye_close.
    float Upper(int index) const { return upper->GetBlendShapeWeight(index); }
    float Lower(std::string_view name) const { return lower->GetBlendShapeWeight(name); }

    void Blink(BlinkEyeState state, float smoothTime)
    {
        BlinkEyeMessage message;
        message.Setup(state, 0, smoothTime);
        face->PlayBlink(message);
    }
};

TEST_F(FacialActionTest, AnExpressionWithoutSmoothTimeChangesBrowsAndEyesAtOnceButNotTheMouth)
{
    // "Smile" lists mouth_a with weight 0, so the 30 set by hand would be lost if the expression
    // touched the mouth.
    lower->SetBlendShapeWeight(0, 30);
    face->PlayFacial("Smile", 0);
    EXPECT_EQ(eyebrow->GetBlendShapeWeight(0), 40);
    EXPECT_EQ(Upper(0), 80);
    EXPECT_EQ(Lower("mouth_a"), 30);
    EXPECT_TRUE(face->IsExit());
}

TEST_F(FacialActionTest, AnExpressionBlendsLinearlyOverItsSmoothTime)
{
    face->PlayFacial("Smile", 0.5f);
    // Halfway through 0.5 s, eye_smile is near 40 of 80 and mouth_smile near 30 of 60. The
    // tolerance allows for where the frames fall.
    Advance(0.25);
    EXPECT_THAT(Upper(0), FloatNear(40, 2));
    EXPECT_THAT(Lower("mouth_smile"), FloatNear(30, 2));
    Advance(0.3);
    EXPECT_EQ(Upper(0), 80);
    EXPECT_EQ(Lower("mouth_smile"), 60);
    EXPECT_TRUE(face->IsExit());
}

TEST_F(FacialActionTest, ASungVowelKeepsTheMouthThroughAChangeOfExpression)
{
    // The vowel starts first and both take 0.2 s. The expression asks for mouth_smile 60 and
    // mouth_a 0, but gets only the eyes and brows.
    face->PlayLipSyncTrack("LipSync_A", 0.2f);
    face->PlayFacial("Smile", 0.2f);
    Advance(0.3);
    EXPECT_EQ(Lower("mouth_a"), 100);
    EXPECT_EQ(Lower("mouth_smile"), 0);
    EXPECT_EQ(Upper(0), 80);
}

TEST_F(FacialActionTest, ABlinkOwnsTheEyelidsAndOpensOntoTheLatestExpression)
{
    Blink(BlinkEyeState::Close, 0.1f);
    face->PlayFacial("Smile", 0.05f);
    Advance(0.15);
    EXPECT_EQ(Upper(1), 100);
    // The expression is over by now and its brows are at 40, yet eye_smile waits at 0 until the
    // eyelids are given back.
    EXPECT_EQ(Upper(0), 0);
    EXPECT_EQ(eyebrow->GetBlendShapeWeight(0), 40);

    Blink(BlinkEyeState::Open, 0.1f);
    Advance(0.15);
    EXPECT_EQ(Upper(1), 0);
    // Opening leads to the weights of the expression set in the meantime, not to those from before
    // the blink.
    EXPECT_EQ(Upper(0), 80);
    EXPECT_FALSE(face->IsBlink());
}

TEST_F(FacialActionTest, AMotionWithNoSmoothTimeEndsInTheNextFrameWithoutLosingItsWeights)
{
    // With a smooth time of 0, a step taken before any time has passed divides 0 by 0.
    Blink(BlinkEyeState::Close, 0);
    Time::SetScale(0);
    Step(2);
    EXPECT_EQ(Upper(1), 100);
    EXPECT_FALSE(face->IsBlink());
    // The time scale is shared by everything that runs, so it is put back.
    Time::SetScale(1);
}

TEST_F(FacialActionTest, LipSyncFramesDriveTheVowelsUnlessAMouthBlendRuns)
{
    // Weights from 0 to 1 become 0 to 100. A is shouted, so its 0.5 goes to mouth_shout_a as 50,
    // while O is not, so its 1 goes to the plain mouth_o as 100.
    face->BlendFacial(0.5f, 0.25f, 1, true, true, false);
    EXPECT_EQ(Lower("mouth_shout_a"), 50);
    EXPECT_EQ(Lower("mouth_a"), 0);
    // This face has no shouted I, so the plain one stands in.
    EXPECT_EQ(Lower("mouth_i"), 25);
    EXPECT_EQ(Lower("mouth_o"), 100);

    // While this close runs, the next frame of lip sync is dropped, so mouth_a stays at 0. Halfway
    // through the 0.5 s, mouth_o has come down from 100 to about 50.
    face->PlayMouthClose(MouthCloseMessage{0, 0, 0.5f});
    face->BlendFacial(1, 0, 0, false, false, false);
    EXPECT_EQ(Lower("mouth_a"), 0);
    Advance(0.25);
    EXPECT_THAT(Lower("mouth_o"), FloatNear(50, 4));
}

TEST_F(FacialActionTest, AnInstantMouthCloseSnapsToTheExpressionAndStopsTheBlend)
{
    face->PlayLipSyncTrack("LipSync_A", 1);
    Advance(0.5);
    EXPECT_THAT(Lower("mouth_a"), FloatNear(50, 2));
    // A close with ratio 1 and no time goes straight to the full weight of the vowel, 100 from
    // about 50. It also ends the blend, which would otherwise go on writing weights.
    face->PlayMouthClose(MouthCloseMessage{1, 0, 0});
    EXPECT_EQ(Lower("mouth_a"), 100);
    EXPECT_FALSE(face->LowerParameters().IsUpdate);
}

TEST_F(FacialActionTest, MissingExpressionsAndShapesAreReported)
{
    {
        // The block limits the expected error to this one call.
        const ExpectedErrors error(" has no parameters set.");
        face->PlayFacial("Broken", 0.2f);
    }
    // An expression without weights must not start a blend of the mouth.
    EXPECT_FALSE(face->LowerParameters().IsUpdate);
    {
        const ExpectedErrors error("NotFound FaceParameter.");
        face->PlayLipSyncTrack("LipSync_Z", 0.2f);
    }
    face->PlayFacial("Nobody", 0.2f);
    EXPECT_EQ(face->CurrentFaceParameter(), nullptr);
}

TEST_F(FacialActionTest, ATintIsSetOnceOnTheFaceButNotTheBrows)
{
    face->SetBlendColor(BlendColorMessage{0, Color(1, 0.5f, 0.5f), MaskChannel::Green});
    EXPECT_EQ(upper->PropertyBlock().GetFloat("_MaskChannel"), 1);
    EXPECT_EQ(lower->PropertyBlock().GetVector("_BlendColor"), glm::vec4(1, 0.5f, 0.5f, 1));
    EXPECT_TRUE(eyebrow->PropertyBlock().IsEmpty());

    // Emptying the block by hand makes a second write visible. The same color arrives again and
    // nothing is written, even though the channel is another one.
    upper->SetPropertyBlock({});
    face->SetBlendColor(BlendColorMessage{0, Color(1, 0.5f, 0.5f), MaskChannel::Blue});
    EXPECT_TRUE(upper->PropertyBlock().IsEmpty());
}

} // namespace
} // namespace Orvel

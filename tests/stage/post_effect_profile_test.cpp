/*
 * Checks how a shot's post effect profile, the graphics switches and camera messages together
 * decide the look of the stage's post effect. The fixture builds a camera with the effect and its
 * resolver, and beside it a shot with a profile whose values differ from what the switches ask
 * for. Tests publish messages through the broker and read the effect straight afterwards, so the
 * handling has to finish within the publish. The last test needs none of the profile and listens
 * to the messages that a cut sends on.
 */
#include "stage/stages/post_effect_profile.h"

#include "core/objects/component_locator.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/reactive/broker.h"
#include "engine/render/post/post_effect.h"
#include "engine/render/render_layers.h"
#include "engine/scene/scene.h"
#include "tests/support/ui_test.h"

namespace Orvel {
namespace {

class PostEffectProfileTest : public UiTest {
public:
    PostEffectProfileTest()
    {
        const Handle<EngineObject> root = Layouts::Build(Markup::Parse(R"(
            <Object>
              <Object script="Camera PostEffect PostEffectProfileResolver"/>
              <Object id="shot" script="PostEffectProfileReference">
                <postEffectProfile name="Warm">
                  <bloom enabled="false" cullingMask="1"/>
                  <depthOfField enabled="true" focusDistance="7" transparencySupport="false"/>
                </postEffectProfile>
              </Object>
            </Object>)",
                                                                       "test.xml"),
                                                         "Stage");
        root->MoveToScene(Scenes::Active());
        Step();
        effect = root->GetComponentInChildren<PostEffect>();
        shot = root->GetComponentInChildren<PostEffectProfileReference>();
    }

    // The resolver is reached only through the broker, as the message carries the shot whose
    // profile is to be applied.
    void Resolve() { Broker::Publish(PostEffectProfileResolveMessage{shot}); }

    Handle<GraphicsSettings> settings = ComponentLocator::Create<GraphicsSettings>();
    Handle<PostEffect> effect;
    Handle<PostEffectProfileReference> shot;
};

TEST_F(PostEffectProfileTest, AShotGivesItsLookAndTheGraphicsSwitchesWinOverIt)
{
    settings->ChangeEffectLevel(GraphicsLevel::Ultra);
    // The level is changed first because it sets switches of its own; this one is then set by
    // hand.
    GraphicsSettings::Switches().IsEnabledBloomCullingMaskLayer = true;
    Resolve();
    EXPECT_TRUE(effect->IsEnabled());
    EXPECT_EQ(effect->depthOfField.focusDistance, 7);
    // Bloom is on by the switches, and glows from the profile's layers and the stage's and the dancers'.
    EXPECT_TRUE(effect->bloom.enabled);
    // The profile asks for mask 1, the Default layer alone, and the other two layers are added to
    // it.
    EXPECT_EQ(effect->bloom.cullingMask, RenderLayers::GetMask({"Default", "Stage", "Unit"}));
    // The profile says false here, so a true shows that the switches have the last word.
    EXPECT_TRUE(effect->depthOfField.transparencySupport);
    EXPECT_EQ(effect->depthOfField.transparencyLayerMask, RenderLayers::Bit(RenderLayers::Unit));
    GraphicsSettings::Switches().IsEnabledBloomCullingMaskLayer = false;

    // The player's own camera keeps depth of field as it is.
    ManualSwitchCameraMessage top{{true}};
    top.Setup(ManualSwitchCameraType::Top);
    Broker::Publish(top);
    // While the manual camera is on Top, a request to turn depth of field off is ignored.
    Broker::Publish(PostEffectDepthOfFieldEnabledChangeMessage{false});
    EXPECT_TRUE(effect->depthOfField.enabled);
    // A default message ends the manual camera, and the same request as before now takes effect.
    Broker::Publish(ManualSwitchCameraMessage{});
    Broker::Publish(PostEffectDepthOfFieldEnabledChangeMessage{false});
    EXPECT_FALSE(effect->depthOfField.enabled);
}

TEST_F(PostEffectProfileTest, WithoutPostProcessingAResolveTurnsTheEffectOffAndAppliesNothing)
{
    settings->ChangeEffectLevel(GraphicsLevel::VeryLow);
    EXPECT_FALSE(effect->IsEnabled());
    // Turned on by hand, so that the false below can only come from the resolve.
    effect->SetEnabled(true);
    Resolve();
    EXPECT_FALSE(effect->IsEnabled());
    // The profile's distance is 7; any other value shows that it was not applied.
    EXPECT_NE(effect->depthOfField.focusDistance, 7);
}

TEST_F(PostEffectProfileTest, ACutWhoseDancersAreMissingGivesWayToTheCentreCamera)
{
    Spawn<CenterPositionCameraChanger>();
    std::vector<CenterPositionVirtualCameraMessage> centres;
    std::vector<bool> depths;
    Broker::Receive<CenterPositionVirtualCameraMessage>().Subscribe(this, [&](const auto& m) { centres.push_back(m); });
    Broker::Receive<PostEffectDepthOfFieldEnabledChangeMessage>().Subscribe(
        this, [&](const auto& m) { depths.push_back(m.IsOn); });

    EnableCenterPositionCameraMessage cut;
    // With no dancers named, none can be missing, so the centre camera is told to stay inactive.
    cut.Setup({}, CenterPositionCameraType::Default, 2);
    Broker::Publish(cut);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_FALSE(centres[0].IsActive);

    // Nobody stands on this stage, so positions 0 and 3 are both missing and the centre camera
    // takes over, with the 2 passed on as its camera index.
    cut.Setup({0, 3}, CenterPositionCameraType::Default, 2);
    Broker::Publish(cut);
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_TRUE(centres[1].IsActive);
    EXPECT_EQ(centres[1].CameraNameIndex, 2);
    // A single false over both cuts: the first cut said nothing about depth of field, and the
    // second turned it off.
    EXPECT_EQ(depths, std::vector<bool>{false});
}

} // namespace
} // namespace Orvel

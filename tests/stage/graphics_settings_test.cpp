/*
 * Checks how the graphics settings start from stored values, write changes back, announce them and
 * turn them into sizes and textures. Stored values are written before the settings are created,
 * and announcements are gathered as words in one string, so that both their number and their order
 * are compared. The last test stands apart from the settings and feeds processor names to the post
 * effect's device check.
 */
#include "stage/graphics/graphics_settings.h"

#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/storage/stored_settings.h"
#include "stage/graphics/post_effect_device_checker.h"
#include "tests/support/ui_test.h"

namespace Orvel {
namespace {

using GraphicsSettingsTest = UiTest;

TEST_F(GraphicsSettingsTest, StartsWithTheStoredChoicesAndMendsAnUnknownLevel)
{
    // These must be stored before the settings are created, which is when they are read. Level 7
    // is no known level and gives way to the device's default, while 50 and 1 are taken as they
    // are.
    StoredSettings::SetInt(StoredSettingsKeys::GraphicsEffectLevel, 7);
    StoredSettings::SetInt(StoredSettingsKeys::GraphicsRenderScaleLevel, 50);
    StoredSettings::SetInt(StoredSettingsKeys::GraphicsLightweightMode, 1);
    const auto settings = ComponentLocator::Create<GraphicsSettings>();

    EXPECT_EQ(settings->ActiveProfile()->level, DeviceChecker::DefaultGraphicsLevel());
    EXPECT_EQ(settings->RenderScaleLevel(), GraphicsRenderScaleLevel::Low);
    EXPECT_EQ(GraphicsSettings::GetRenderingInterval(), RenderingInterval::PerSecond);
    for (const GraphicsLevel level : EnumValues<GraphicsLevel>()) {
        settings->ChangeEffectLevel(level);
        // A change goes to three places at once: the store, the switches and the renderer's own
        // settings.
        EXPECT_EQ(StoredSettings::GetInt(StoredSettingsKeys::GraphicsEffectLevel), ToInt(level));
        EXPECT_EQ(GraphicsSettings::Switches().SoftParticles, level != GraphicsLevel::VeryLow);
        EXPECT_EQ(RenderSettings::SoftParticles(), level != GraphicsLevel::VeryLow);
    }
}

TEST_F(GraphicsSettingsTest, OnlyTheRenderScaleIsAnnouncedWhenNothingChanges)
{
    const auto settings = ComponentLocator::Create<GraphicsSettings>();
    std::string heard;
    Broker::Receive<RenderingIntervalChangeMessage>().Subscribe(this, [&] { heard += "interval "; });
    Broker::Receive<TimelineEvaluationIntervalChangeMessage>().Subscribe(this, [&] { heard += "half "; });
    Broker::Receive<GraphicsRenderScaleChangedMessage>().Subscribe(this, [&] { heard += "scale "; });
    // The first call changes the mode and is heard as interval and half; the second changes
    // nothing and is silent. The render scale is announced even when it is set to the value it
    // already has.
    settings->ChangeLightweightMode(true);
    settings->ChangeLightweightMode(true);
    settings->ChangeRenderScaleLevel(settings->RenderScaleLevel());
    EXPECT_EQ(heard, "interval half scale ");
}

TEST_F(GraphicsSettingsTest, SizesAreScaledCappedAndRoundedToEven)
{
    const auto settings = ComponentLocator::Create<GraphicsSettings>();
    // Level 1 halves 1080 to 540 and level 50 takes three quarters, 810. The 6000 stops at the cap
    // of 4096, and 5 halves to 2.5, which ends as the even 2.
    const std::tuple<int, float, int> cases[] = {
        {1, 1080, 540}, {50, 1080, 810}, {75, 1080, 1080}, {100, 6000, 4096}, {1, 5, 2}};
    for (const auto& [level, reference, expected] : cases) {
        settings->ChangeRenderScaleLevel(GraphicsRenderScaleLevel{level});
        EXPECT_EQ(settings->GetRenderScaledValue(reference), expected);
    }
}

TEST_F(GraphicsSettingsTest, ARenderTextureKeepsWhatIsDrawnAndIsReusedOnceLetGo)
{
    Ref<RenderTexture> texture = GraphicsSettings::CreateRenderTexture(8, 8);
    Renderer::Blit(*Texture::White(), *texture);
    const RenderTexture plain(8, 8);
    Renderer::Blit(*texture, plain);
    EXPECT_EQ(plain.ReadPixels().At(4, 4).g, 255);
    EXPECT_EQ(texture->ReadPixels().At(4, 4).g, 255);

    // A weak reference follows the texture without keeping it alive.
    const WeakRef<RenderTexture> first = texture;
    // The first texture is still held here, so a second request of the same size must get another
    // one.
    EXPECT_NE(GraphicsSettings::CreateRenderTexture(8, 8), texture);
    texture = nullptr;
    texture = GraphicsSettings::CreateRenderTexture(8, 8);
    EXPECT_EQ(texture, first.Lock());
    texture = nullptr;
    // With no owner left the texture is kept for reuse only for a while, after which even the weak
    // reference finds nothing.
    Advance(2);
    EXPECT_FALSE(first.Lock());
}

TEST(PostEffectDeviceCheckerTest, KnowsTheProcessorsWithArtefacts)
{
    // The model number and the MP suffix both count: G78 is listed but G77 is not, and an unknown
    // name passes with MP2 but not with MP1.
    for (const char* name : {"Mali-G78 MP14", "Mali-G710 MC10", "Mali-T720 MP1", "Other MP2"})
        EXPECT_TRUE(PostEffectDeviceChecker::HasArtifactsForAndroid(name)) << name;
    for (const char* name : {"Mali-G77 MC9", "Mali-G71 MP2", "Mali-G", "Other MP1"})
        EXPECT_FALSE(PostEffectDeviceChecker::HasArtifactsForAndroid(name)) << name;
}

} // namespace
} // namespace Orvel

#include "base/io/files.h"
#include "core/objects/component_locator.h"
#include "engine/render/camera.h"
#include "engine/render/lighting/light.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture_pool.h"
#include "masterdata/units/avatar.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/face/facial_action.h"
#include "stage/units/face/facial_messages.h"
#include "stage/units/loading/parts_references.h"
#include "stage/units/loading/unit_loader.h"
#include "tests/support/directories.h"
#include "tests/support/game_flow.h"

namespace Orvel {
namespace {

/// Member 1 of the sample game in her everyday clothes, as the content build makes her, with a camera of its own.
class PortraitFlow : public GameFlow {
public:
    /// From a place seen from her feet.
    Picture Shoot(Vector3 from)
    {
        if (!camera)
            camera = MakeCamera();
        camera->GetTransform()->SetPosition(feet + from);
        camera->Render();
        return camera->targetTexture->ReadPixels();
    }

    void Save(const Picture& picture, std::string_view name)
    {
        ReplaceFile(ScreensDirectory() / fmt::format("{}.png", name), picture.EncodePng());
    }

    static Handle<Camera> MakeCamera()
    {
        const auto camera = EngineObject::Create("Camera")->AddComponent<Camera>();
        // Four samples to a pixel, so that her edges come out smooth.
        camera->targetTexture = New<RenderTexture>(256, 256, true, TargetFormat{.samples = 4});
        camera->backgroundColor = Color(0.85f, 0.9f, 1);
        camera->fieldOfView = 30;
        const auto light = EngineObject::Create("Light")->AddComponent<Light>();
        light->GetTransform()->SetEulerAngles({30, 20, 0});
        RenderSettings::AmbientLight() = Color(0.3f, 0.3f, 0.33f);
        light->intensity = 0.7f;
        return camera;
    }

    Handle<Camera> camera;
    Vector3 feet{0};
};

TEST_F(PortraitFlow, AMemberStandsDressedAndBlinks)
{
    game.StartAtTitle();
    constexpr int AvatarId = 1011;
    Handle<Avatar> avatar;
    ComponentLocator::Create<UnitLoader>()->Load(
        {AvatarId, UnitAvatar::GetDefaultCostumeId(AvatarId), UnitAvatar::GetDefaultHairId(AvatarId)},
        [&](Handle<Avatar> loaded) { avatar = loaded; }, false);
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(avatar); }));
    avatar->SetupPosition(0, true);
    feet = avatar->GetTransform()->Position();
    // She is slender, as her body setting says.
    const auto body = avatar->CostumePartsReference()->SkinnedMeshRenderer();
    ASSERT_GT(body->BlendShapeCount(), 0);
    for (int shape = 0; shape < body->BlendShapeCount(); ++shape)
        EXPECT_EQ(body->GetBlendShapeWeight(shape), Avatar::SlenderBodyValue) << body->BlendShapeName(shape);
    // The model files were read as models, away from the main thread.
    for (const auto& [path, part] : ComponentLocator::Get<UnitLoader>()->Parts())
        EXPECT_TRUE(part.asset) << path;
    ASSERT_TRUE(avatar->FacialAction());
    Step(2);

    camera = MakeCamera();
    // From a little above, to see her shadows on the floor.
    camera->GetTransform()->SetEulerAngles({12, 0, 0});
    const Picture whole = Shoot({0, 1.8f, -4.5f});
    Save(whole, "UnitFigure");
    camera->GetTransform()->SetEulerAngles({0, 0, 0});
    camera->fieldOfView = 10;
    const Picture open = Shoot({0, 1.45f, -1.6f});
    Save(open, "UnitFaceOpen");

    BlinkEyeMessage blink;
    blink.Setup(BlinkEyeState::Close, 0, 0.05f);
    AvatarContext::Broker().Publish(blink);
    Advance(0.1);
    const Picture closed = Shoot({0, 1.45f, -1.6f});
    Save(closed, "UnitFaceBlink");
    EXPECT_NE(open.EncodePng(), closed.EncodePng());
}

} // namespace
} // namespace Orvel

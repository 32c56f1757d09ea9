/*
 * Checks three parts that dress a model: the shadow under a toe, the render layers of whole
 * avatars, and spring bones held rigid for a while. Each test builds just the objects it needs,
 * drives them by frames, broker messages or elapsed time, and reads the resulting transform, layer
 * or damping.
 */
#include "engine/animation/spring_bone.h"
#include "engine/reactive/broker.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/models_layer_changer.h"
#include "stage/units/body/fake_shadow.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/body/spring_bone_controller.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::FloatNear;

class ModelPartsTest : public EngineTest {};

TEST_F(ModelPartsTest, AShadowFollowsTheToeAndShrinksAsItRises)
{
    const auto shadow = Spawn<FakeShadow>();
    const auto toe = EngineObject::Create("Toe")->GetTransform();
    toe->SetPosition({0.1f, 0, 0.2f});
    shadow->SetToe(toe);

    // The scales fit 1 - 3 * height, held at zero: 0.15 gives 0.55, and 0.5 would give -0.5. The
    // shadow moves by the toe's offset from its rest position, so x is 0.3 - 0.1 = 0.2 in each
    // case, while its own height stays at 0.01.
    const struct {
        Vector3 toe;
        float scale;
    } cases[] = {{{0.3f, 0, 0.5f}, 1}, {{0.3f, 0.15f, 0.5f}, 0.55f}, {{0.3f, 0.5f, 0.5f}, 0}};
    for (const auto& test : cases) {
        toe->SetPosition(test.toe);
        Step();
        EXPECT_THAT(shadow->GetTransform()->LocalScale().x, FloatNear(test.scale, 1e-5f)) << test.toe.y;
        EXPECT_THAT(shadow->GetTransform()->Position().x, FloatNear(0.2f, 1e-5f));
        EXPECT_THAT(shadow->GetTransform()->Position().y, FloatNear(0.01f, 1e-6f));
    }

    // A later set-up keeps the toe's rest position of the first.
    shadow->Clear();
    toe->SetPosition({1, 0, 1});
    shadow->SetToe(toe);
    EXPECT_EQ(shadow->DefaultToePosition(), Vector3(0.1f, 0, 0.2f));
}

TEST_F(ModelPartsTest, ModelsGoOnTheLayerOfTheirPositionAndHiddenOnes)
{
    EXPECT_EQ(ModelsLayerChanger::NameToLayer(3), RenderLayerNamed("Unit3"));
    // Positions without a layer of their own, negative ones too, fall back to the plain unit
    // layer.
    EXPECT_EQ(ModelsLayerChanger::NameToLayer(7), RenderLayerNamed("Unit"));
    EXPECT_EQ(ModelsLayerChanger::NameToLayer(-1), RenderLayerNamed("Unit"));

    Spawn<ModelsLayerChanger>();
    const auto avatar = Spawn<Avatar>();
    const auto inner = EngineObject::Create("Inner", avatar->GetTransform());
    const auto hidden = EngineObject::Create("Hidden", avatar->GetTransform());
    hidden->SetActive(false);
    // The first list holds avatars to place, where the index picks the layer, and the second those
    // to hide. Only the avatar is listed, yet its active child changes with it; the inactive child
    // keeps layer 0 under both messages.
    Broker::Publish(ModelsLayerChangerMessage{std::vector<Handle<Avatar>>{avatar}, std::nullopt});
    EXPECT_EQ(inner->RenderLayer(), RenderLayerNamed("Unit0"));
    EXPECT_EQ(hidden->RenderLayer(), 0);

    Broker::Publish(ModelsLayerChangerMessage{std::nullopt, std::vector<Handle<Avatar>>{avatar}});
    EXPECT_EQ(avatar->GetObject()->RenderLayer(), RenderLayerNamed("Hide"));
    EXPECT_EQ(hidden->RenderLayer(), 0);
}

TEST_F(ModelPartsTest, SwitchedOffSpringBonesHoldRigidUntilTheLastSwitchsDelay)
{
    const auto root = EngineObject::Create("Avatar");
    const auto controller = root->AddComponent<SpringBoneController>();
    const auto chain = EngineObject::Create("Hair_Side_1", root->GetTransform())->AddComponent<SpringBoneChain>();
    chain->damping = 0.2f;
    chain->AddComponent<SpringBoneColliderReference>();
    controller->BindSpringBoneColliders(true);
    ASSERT_EQ(controller->SpringBoneParameters().size(), 1u);

    controller->SetEnableSpringBoneUpdate(false, 2);
    EXPECT_EQ(chain->damping, 1);
    EXPECT_EQ(chain->inertiaDistrib.Evaluate(0.5), 1);
    Advance(1);
    // The second switch replaces the first one's end. Made at 1 s with a delay of 2, it holds
    // until 3 s, so damping is still 1 at 2.5 s and back at 3.1 s. It also finds damping already
    // at 1, which must not become the value to restore.
    controller->SetEnableSpringBoneUpdate(false, 2);
    Advance(1.5);
    EXPECT_EQ(chain->damping, 1);
    Advance(0.6);
    EXPECT_THAT(chain->damping, FloatNear(0.2f, 1e-6f));
}

} // namespace
} // namespace Orvel

/*
 * Runs avatars through their whole life against small made-up content: loaded by the UnitLoader,
 * rented from the AvatarPool, placed on the stage, dressed with accessories and returned. SetUp
 * writes master data and models and publishes them, after which Load drives the asynchronous
 * loader until its callback has run. The pool, the loader and the AvatarContext share state, so
 * the tests check that a return clears an avatar's position, name and parts. Failed and aborted
 * loads go down the same path and must not keep avatars rented.
 */
#include "core/objects/component_locator.h"
#include "engine/animation/spring_bone.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "messages/timeline_messages.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_messages.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/body/fake_shadow.h"
#include "stage/units/face/eye_controller.h"
#include "stage/units/face/facial_action.h"
#include "stage/units/loading/parts_references.h"
#include "stage/units/loading/unit_loader.h"
#include "tests/stage/units/two_members.h"
#include "tests/support/master_data.h"
#include "tests/support/shared_process.h"

namespace Orvel {
namespace {

// The pool size tests count exactly, 11 at the start and 14 after growing, so a size left over
// from another test in the same process would upset them.
const SeparateProcesses
    avatarFlowProcesses("AvatarFlow", "the pool's largest size, AvatarPool::MaxPoolSize, lasts as long as the game");

/// Members 1 and 2 wear avatars 11 and 12. Costume 1 is whole; costume 2's model is missing from the content.
class AvatarFlow : public TwoMembersFlow {
public:
    void SetUp() override
    {
        LoadMasterData(MasterData("CostumeModelMaterialSetting | Models/Materials/{0}", R"(
            [CostumeResourceRelation]
            Id | CostumeResourceName | MaterialSettingName | ValidateCostumeBoneType
            1 | mini | uniform | Mini
            2 | torn | | Mini
            [CharacterBodySetting]
            CharacterId | HeightCorrection | BodyType
            1 | 1.1 | Glamorous
            2 | 0.9 | Glamorous
        )"));
        // The bone type here is Long while the master data above says Mini. The load test expects
        // Long, which shows that the model's own extras decide.
        WriteMini(R"(script="ModelExtras" json='{"costumeBoneType": "Long"}')",
                  R"(<Object name="Body" script="SkinnedMeshRenderer" rootBone=""/>)");
        // Face 1 carries its expressions in the extras of its child object. Face 2 has an empty
        // model and a separate _facial.json, so the two avatars cover both ways of finding them.
        WriteAsset("bundles/Models/Faces/1.xml", R"(
            <Object name="face">
              <Object name="Face" script="ModelExtras"
                      json='{"facialParameters": {"upperBlinkBlendShapeName": "eye_close",
                             "parameters": [{"id": "Smile"}]}, "eyeHighlightOffsetX": 0.3}'>
                <Object name="Attach_Headset"/>
              </Object>
            </Object>)");
        WriteAsset("bundles/Models/Faces/2.xml", R"(<Object name="face"/>)");
        WriteAsset("bundles/Models/Faces/2_facial.json", R"({"parameters": [{"id": "Sad"}]})");
        WriteAsset("bundles/Models/Materials/uniform.xml", R"(
            <costumeMaterialSetting>
              <costumeMaterials name="skin" shader="Stage/Body"><colors name="_Color" value="#FF0000"/></costumeMaterials>
            </costumeMaterialSetting>)");
        PublishMembers();
    }

    // Turns the loader's callback into a plain return value. The infos are avatar id first and
    // costume second, and a failed avatar comes back as an empty handle in its own place.
    std::vector<Handle<Avatar>> Load(std::vector<UnitLoaderInfo> infos, bool canAbort)
    {
        // The optional tells a callback that has not come yet from one that brought an empty list.
        // The lambda writes to this local by reference, so the wait below must end before the
        // method returns.
        std::optional<std::vector<Handle<Avatar>>> loaded;
        loader->Load(std::move(infos), [&](const auto& avatars) { loaded = avatars; }, canAbort);
        RunUntil([&] { return loaded.has_value(); });
        return *loaded;
    }

    // A returned avatar has to be free, inactive, back under the pool and called "Avatar" again.
    // The name counts because a loaded avatar is called by its id, such as "11".
    static bool IsParked(const Handle<Avatar>& avatar)
    {
        return !avatar->IsInUse() && !avatar->IsActiveSelf() && avatar->ObjectName() == "Avatar" &&
               avatar->GetTransform()->Parent() == ComponentLocator::Get<AvatarPool>()->GetTransform();
    }

    // Made with the fixture itself, so it exists before SetUp writes and publishes the content.
    Handle<UnitLoader> loader = ComponentLocator::Create<UnitLoader>();
};

TEST_F(AvatarFlow, ThePoolMakesItsAvatarsOnceAndOnlyGrows)
{
    EXPECT_EQ(pool->Avatars().size(), 11u);
    EXPECT_TRUE(std::all_of(pool->Avatars().begin(), pool->Avatars().end(), &AvatarFlow::IsParked));
    // The argument is a total, not a number to add: asking for 11 with 11 present makes none, and
    // asking for 14 makes three more.
    pool->CreateAvatars(11);
    pool->CreateAvatars(14);
    RunUntil([&] { return pool->Avatars().size() == 14; });
    EXPECT_EQ(AvatarPool::MaxPoolSize, 14);
    EXPECT_EQ(AvatarContext::Instance()->Size(), 14);
}

TEST_F(AvatarFlow, EachInfoGetsItsOwnAvatarInOrderAndSharedPartsLoadOnce)
{
    // The same info stands at both ends on purpose. A repeated avatar id must still give two
    // separate avatars, while the costume they all wear has a single entry among the loader's
    // parts.
    const auto avatars = Load({{11, 1, 1}, {12, 1, 1}, {11, 1, 1}}, false);
    ASSERT_EQ(avatars.size(), 3u);
    EXPECT_EQ(avatars[0]->AvatarId, 11);
    EXPECT_EQ(avatars[1]->AvatarId, 12);
    EXPECT_EQ(avatars[2]->AvatarId, 11);
    EXPECT_NE(avatars[0], avatars[2]);
    EXPECT_EQ(loader->Parts().count("Models/Costumes/mini"), 1u);
    EXPECT_EQ(avatars[0]->ObjectName(), "11");
    ASSERT_TRUE(avatars[0]->ForCameraCollider());
    EXPECT_EQ(avatars[0]->ForCameraCollider()->shape, SpringBoneCollider::Shape::Capsule)
        << "the template gives its shape by number";
    // 1.1 is the HeightCorrection of character 1 in the master data, applied to the costume on all
    // three axes.
    EXPECT_EQ(avatars[0]->CostumeParts->GetTransform()->LocalScale(), Vector3(1.1f));
    // After loading, the avatar is still on the "Hide" layer.
    EXPECT_EQ(avatars[0]->GetObject()->RenderLayer(), RenderLayerNamed("Hide"));

    // A bare model says what it is in its extras.
    EXPECT_EQ(avatars[0]->CostumePartsReference()->CostumeBoneType(), CostumeBoneType::Long);
    const auto setting = avatars[0]->FaceParts->GetComponent<FacialSetting>();
    ASSERT_TRUE(setting && setting->GetFaceParameter("Smile"));
    EXPECT_FLOAT_EQ(setting->EyeHighlightOffsetX(), 0.3f);
    EXPECT_TRUE(avatars[0]->FacialAction() && avatars[0]->EyeController());
    // One without extras has its expressions beside it.
    EXPECT_TRUE(avatars[1]->FacialAction());
    // The material setting "uniform" gives _Color as #FF0000, which has to reach the renderer's
    // material as (1, 0, 0).
    const auto body = avatars[0]->CostumePartsReference()->SkinnedMeshRenderer();
    ASSERT_FALSE(body->SharedMaterials().empty());
    EXPECT_EQ(body->SharedMaterial()->GetColor("_Color"), Color(1, 0, 0));

    // One more is made at once from the parts already loaded, and still stands on its toes.
    const auto again = Load({{11, 1, 1}}, false);
    EXPECT_TRUE(again[0]->FakeShadowL()->IsInitialized());

    // Lined up half a unit apart at the height of the pool's parent, in pool order.
    pool->InitializeAvatarPositions();
    std::vector<float> xs;
    for (const auto& avatar : pool->RentAll()) {
        EXPECT_FLOAT_EQ(avatar->GetTransform()->Position().y, 0);
        xs.push_back(avatar->GetTransform()->LocalPosition().x);
    }
    EXPECT_THAT(xs, testing::ElementsAre(-0.5f, 0, 0.5f, 1));

    // Placed, she comes up from under the stage.
    avatars[1]->SetupPosition(3, false);
    EXPECT_EQ(avatars[1]->GetTransform()->Parent(), pool->StageRoot());
    EXPECT_EQ(pool->StageRoot()->Position(), Vector3(0));
    EXPECT_THAT(pool->GetActiveAvatarPositions(), testing::Contains(3));
    // The list has one entry for each of the pool's 11 avatars, not just for the four that are
    // rented.
    EXPECT_EQ(pool->GetActiveAvatarPositions().size(), 11u);
    EXPECT_FALSE(avatars[1]->FakeShadowL()->IsActiveSelf());
}

TEST_F(AvatarFlow, AModelThatCannotBeMadeIsLoggedAndTheCallerGoesOn)
{
    // One missing model is reported three times on its way up: by the spawner, as a failed prefab,
    // and where it should have been shown.
    const ExpectedErrors spawner("load failed: Models/Costumes/torn");
    const ExpectedErrors error("Failed to load Prefab (EngineObject):\n Models/Costumes/torn");
    const ExpectedErrors missing("is not there to show");
    const auto avatars = Load({{11, 1, 1}, {12, 2, 1}}, true);
    ASSERT_EQ(avatars.size(), 2u);
    EXPECT_TRUE(avatars[0] && avatars[0]->IsInUse());
    // The failed info keeps its place in the result as an empty handle, so the caller can still
    // match results to infos by index. Its avatar does not stay rented, as the count of one below
    // shows.
    EXPECT_FALSE(avatars[1]);
    EXPECT_EQ(pool->RentAll().size(), 1u);
}

TEST_F(AvatarFlow, AnAbortableLoadSendsBackTheOthersButThoseThatAreKept)
{
    const auto first = Load({{11, 1, 1}, {12, 1, 1}}, false);
    // The flag exempts this avatar alone from the return that the abortable load brings about.
    // first[1] has no flag, so it goes back to the pool.
    first[0]->DontReturnOnDestroyAvatarMessage = true;
    const auto second = Load({{12, 1, 1}}, true);
    // The avatar sent back may well be the one rented next.
    EXPECT_THAT(pool->RentAll(), testing::UnorderedElementsAre(first[0], second[0]));
    // Handles cannot tell one use of a pooled avatar from the next, since the same object is
    // rented again. The guid belongs to the loading of an avatar and differs between the two
    // loads.
    EXPECT_NE(first[0]->CreateGuid(), second[0]->CreateGuid());

    loader->Clear();
    Step();
    EXPECT_TRUE(first[0]->IsInUse());
    // A direct return works in spite of the flag and also resets it. Otherwise the next one to
    // rent this avatar would inherit the exemption.
    first[0]->ReturnPool();
    EXPECT_FALSE(first[0]->DontReturnOnDestroyAvatarMessage);
    EXPECT_TRUE(pool->RentAll().empty());
}

TEST_F(AvatarFlow, LeavingAPositionLeavesWhoeverHasTakenItSince)
{
    const auto avatars = Load({{11, 1, 1}, {12, 1, 1}}, false);
    // Both avatars take position 0, and the second replaces the first in the context. When the
    // first leaves, it may clear the position only if the entry is still its own, or it would wipe
    // out the second.
    avatars[0]->SetupPosition(0, true);
    avatars[1]->SetupPosition(0, true);
    avatars[0]->ReturnPool();
    EXPECT_EQ(AvatarContext::Instance()->InfoAt(0), avatars[1]->AvatarInfo());

    avatars[1]->ReturnPool();
    EXPECT_FALSE(AvatarContext::Instance()->InfoAt(0));
}

TEST_F(AvatarFlow, OffsetsApplyOnceAndNotUnderAFixedCamera)
{
    const auto avatar = Load({{11, 1, 1}}, false).front();
    avatar->SetupPosition(2, true);
    auto& broker = AvatarContext::Broker();
    StartAnimationOffsetMessage offset;
    // An offset replaces the one before it: (1, 0, 0) followed by (0, 0, 2) gives (0, 0, 2), not
    // (1, 0, 2). The third, sent with its flag true, leaves no mark on the result.
    offset.SetValues(2, {1, 0, 0}, false);
    broker.Publish(offset);
    offset.SetValues(2, {0, 0, 2}, false);
    broker.Publish(offset);
    offset.SetValues(2, {5, 5, 5}, true);
    broker.Publish(offset);
    Step(2);
    EXPECT_EQ(avatar->GetTransform()->LocalPosition(), Vector3(0, 0, 2));

    // This goes over the general broker, not the avatars' own. From here on a new offset is
    // ignored and the old one stays as it was.
    Broker::Publish(FixedCameraMessage{true});
    offset.SetValues(2, {1, 0, 0}, false);
    broker.Publish(offset);
    Step();
    EXPECT_EQ(avatar->GetTransform()->LocalPosition(), Vector3(0, 0, 2));

    // Position 40 is beyond the pool's range; it must not keep position 2 in the same group from
    // being switched off.
    broker.Publish(AvatarGroupActiveMessage{{2, 40}, false});
    EXPECT_FALSE(avatar->IsActiveSelf());
}

TEST_F(AvatarFlow, AccessoriesGoToTheHandsAndComeOffTogether)
{
    const auto avatar = Load({{11, 1, 1}}, false).front();
    const auto costume = avatar->CostumePartsReference();
    const auto stick = EngineObject::Create("stick")->GetTransform();
    // One object for both hands means that the stick itself goes to the left hand and a copy to
    // the right.
    avatar->SetupAccessory(stick, AttachmentTarget::BothHands);
    ASSERT_EQ(avatar->HandAccessories().size(), 2u);
    EXPECT_EQ(avatar->HandAccessories()[0]->Parent(), costume->ConstrainHandL());
    EXPECT_EQ(avatar->HandAccessories()[1]->Parent(), costume->ConstrainHandR());

    // With two in hand, a timeline's move of one is ignored.
    avatar->OnChangeHandAccessory({0, AccessoryHandType::Right, Vector3(1), Vector3(0)});
    EXPECT_EQ(avatar->HandAccessories()[0]->Parent(), costume->ConstrainHandL());

    // Both handles are kept so that they can be tested after the next accessory arrives. They turn
    // false once their objects are destroyed, which has happened by the end of the next Step.
    const auto copy = avatar->HandAccessories()[1];
    const auto microphone = EngineObject::Create("microphone")->GetTransform();
    avatar->SetupAccessory(microphone, AttachmentTarget::LeftHand);
    Step();
    EXPECT_FALSE(stick);
    EXPECT_FALSE(copy);
    // Now that a single accessory is held, the same kind of message moves it from the left hand to
    // the right and sets its local offset.
    avatar->OnChangeHandAccessory({0, AccessoryHandType::Right, Vector3(0, 0.1f, 0), Vector3(0)});
    EXPECT_EQ(microphone->Parent(), costume->ConstrainHandR());
    EXPECT_EQ(microphone->LocalPosition(), Vector3(0, 0.1f, 0));
}

TEST_F(AvatarFlow, FiftyOpeningsAndClosingsLeaveEveryAvatarFree)
{
    // Avatars 11 and 12 alternate and the position runs from 0 to 5. Every third opening ends with
    // the loader's Clear and the rest with a direct return, so both ways out are repeated on the
    // same pool.
    for (int opening = 0; opening < 50; ++opening) {
        const auto avatar = Load({{11 + opening % 2, 1, 1}}, true).front();
        avatar->SetupPosition(opening % 6, true);
        if (opening % 3 == 0)
            loader->Clear();
        else
            avatar->ReturnPool();
        // A frame between openings lets objects waiting to be destroyed go away before the next
        // load.
        Step();
    }
    EXPECT_TRUE(std::all_of(pool->Avatars().begin(), pool->Avatars().end(), &AvatarFlow::IsParked));
    for (int position = 0; position < AvatarContext::Instance()->Size(); ++position)
        EXPECT_FALSE(AvatarContext::Instance()->InfoAt(position)) << position;
    // Only the parked avatars and their own objects are left under the pool.
    EXPECT_EQ(pool->GetComponentsInChildren<CostumePartsReference>(Inactive::Include).size(), 0u);
}

} // namespace
} // namespace Orvel

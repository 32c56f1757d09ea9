/*
 * Drives the detail screen of a single member: rarities, tabs, the step from one member to another
 * through an arcanum, the 3D view and the ways out. The first test walks through all of this in
 * one go, so each step starts from the state that the one before has left. It reads the current
 * avatar, tab and zoom mode from the screen's layer, and texts and views through the game driver.
 * The second test opens the same view directly, with properties for an encore event, and checks
 * mainly what is absent.
 */
#include "common/arguments/member_detail_properties.h"
#include "engine/scene/transform.h"
#include "masterdata/units/avatar.h"
#include "stage/camera/camera_rig.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_texture.h"
#include "tests/support/game_flow.h"
#include "town/member/detail/avatar_3d_viewer.h"
#include "town/member/detail/town_member_sub_unit_detail_layer.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// The sample player's Hinata, opened from the member top.
class MemberDetailFlow : public GameFlow {
public:
    // Avatar ids of the sample data: 2021 and 2022 are the same member in two rarities, while 2011
    // belongs to another member.
    static constexpr int AoisRareAvatar = 2011;
    static constexpr int HinatasRareAvatar = 2021;
    static constexpr int HinatasUltraRareAvatar = 2022;

    // Goes through the member top so that it lies beneath the detail, which the checks of the back
    // key and the close button rely on. The icon has to be tapped before the detail button,
    // because it picks the member to be shown.
    void Start()
    {
        game.StartInTown();
        game.Tap("footerButtons.member");
        game.Tap("Members");
        game.UntilView(ViewNames::TownMember);
        game.Tap("icon2");
        game.Tap("unitDetailButton");
        game.UntilView(ViewNames::TownMemberSubUnitDetail);
    }

    // Looks the layer up anew at each call, so no handle outlives the screen when it closes and
    // opens again. Call it only while the detail is open, since at(0) has nothing to return
    // otherwise.
    static Handle<TownMemberSubUnitDetailLayer> Detail()
    {
        return FindComponents<TownMemberSubUnitDetailLayer>().at(0);
    }
};

TEST_F(MemberDetailFlow, TheRarityAndListTabsTheModelAndTheWayBack)
{
    Start();
    EXPECT_TRUE(game.Shows("Hinata Morizono"));
    EXPECT_EQ(Detail()->CurrentAvatar()->Id, HinatasRareAvatar);
    EXPECT_EQ(Detail()->CurrentTab(), TownMemberSubUnitDetailLayer::TabType::Skill);
    EXPECT_TRUE(game.Shows("Active skills"));

    game.Tap("rarityUR");
    EXPECT_EQ(Detail()->CurrentAvatar()->Id, HinatasUltraRareAvatar);
    EXPECT_TRUE(game.Shows("[Rising Sun]"));
    EXPECT_TRUE(game.Shows("Not in your collection yet")) << "she has not opened that avatar";
    EXPECT_FALSE(game.Shows("3D view")) << "nor can she be seen in 3D";

    // Only her first avatar takes part in an arcanum.
    game.Tap("synchroTabButton");
    EXPECT_EQ(Detail()->CurrentTab(), TownMemberSubUnitDetailLayer::TabType::Synchro);
    EXPECT_TRUE(game.Shows("This avatar takes part in no arcanum yet."));
    game.Tap("rarityR");
    EXPECT_TRUE(game.Shows("First Light"));
    EXPECT_FALSE(game.Shows("Not in your collection yet"));
    EXPECT_FALSE(game.Shows("This avatar takes part in no arcanum yet."));

    // The arcanum names Aoi first and Hinata second: the avatar on display answers nothing, another takes its place.
    game.Tap("condition2");
    EXPECT_EQ(Detail()->CurrentAvatar()->Id, HinatasRareAvatar);
    game.Tap("condition1");
    EXPECT_EQ(Detail()->CurrentAvatar()->Id, AoisRareAvatar);
    // The tap came from the Synchro tab, yet the screen is back on Skill: showing another member
    // resets the tab.
    EXPECT_EQ(Detail()->CurrentTab(), TownMemberSubUnitDetailLayer::TabType::Skill);
    EXPECT_TRUE(game.Shows("Aoi Kirisawa"));
    EXPECT_TRUE(game.Shows("Active skills"));

    game.Tap("zoomUpButton");
    // The viewer is ready only some time after the tap, so the drag and the wheel have to wait for
    // it.
    game.Until([] { return FindComponents<Avatar3DViewer>().at(0)->IsInitialized(); }, "the viewer is set up");
    EXPECT_TRUE(Detail()->IsZoomMode());
    const auto root = FindComponents<RenderingUnitImage>().at(0)->AvatarRoot()->GetTransform();
    const Quaternion facing = root->Rotation();
    game.Drag("dragArea", {800, 0});
    EXPECT_NE(root->Rotation(), facing) << "a sideways drag turns her";
    const auto camera = FindComponents<RenderingUnitImage>().at(0)->RenderingCamera()->GetTransform();
    // The absolute difference in depth, so it does not matter on which side of her the camera
    // stands.
    const auto distance = [&] { return std::abs(camera->Position().z - root->Position().z); };
    const float far = distance();
    game.Wheel("dragArea", 1);
    EXPECT_LT(distance(), far) << "the wheel stands for spreading two fingers, which brings the camera nearer";

    game.Tap("zoomOutButton");
    EXPECT_FALSE(Detail()->IsZoomMode());
    // The viewer component is still found after the 3D view ends. What ends is its initialized
    // state.
    EXPECT_FALSE(FindComponents<Avatar3DViewer>().at(0)->IsInitialized());

    // The back key takes her out of the 3D view as its own button does, not out of the screen behind it.
    game.Tap("zoomUpButton");
    game.Until([] { return Detail()->IsZoomMode(); }, "the 3D view");
    game.Back();
    game.Settle();
    // Asserted, because if the first Back had closed the detail, Detail() in the next line would
    // find no layer.
    ASSERT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownMemberSubUnitDetail);
    EXPECT_FALSE(Detail()->IsZoomMode());
    game.Back();
    game.UntilView(ViewNames::TownMember);
    // No icon is tapped this time: the member top still has a member selected from before.
    game.Tap("unitDetailButton");
    game.UntilView(ViewNames::TownMemberSubUnitDetail);

    game.Tap("closeButton");
    game.UntilView(ViewNames::TownMember);
}

/// An encore event's member shows only what her breakthrough has unlocked, and leads nowhere.
TEST_F(MemberDetailFlow, AnEncoreMemberIsShownReadOnly)
{
    game.StartInTown();
    const auto arguments = New<TownMemberSubUnitDetailProperties>();
    arguments->SetSubUnitAvatarId(AoisRareAvatar);
    arguments->SetIsUnlock(true);
    // Skill is the only tab asked for, which is why "Arcana" must be missing below.
    arguments->SetShowTabTypes({TownMemberSubUnitDetailLayer::TabType::Skill});
    arguments->IsEncoreEventPlayer = true;
    arguments->EncoreEventPlayerBreakthroughCount = 0;
    game.Open(ViewNames::TownMemberSubUnitDetail, arguments);

    EXPECT_TRUE(game.Shows("Azure Aria"));
    EXPECT_FALSE(game.Shows("Appeal")) << "unlocked at the first awakening";
    EXPECT_TRUE(game.Shows("Skills"));
    EXPECT_FALSE(game.Shows("Arcana"));
    EXPECT_TRUE(game.Shows("R"));
    EXPECT_FALSE(game.Shows("SSR"));
    for (const char* button : {"zoomUpButton", "personalItemButton", "rankingButton", "missionButton"}) {
        // A button may be absent altogether or present but inactive, and both count as not
        // offered.
        const auto shown = game.FindOrNull(button);
        EXPECT_FALSE(shown && shown->IsActiveInHierarchy()) << button;
    }
}

} // namespace
} // namespace Orvel

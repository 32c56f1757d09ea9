#include "base/containers/collections.h"
#include "common/arguments/center_type_properties.h"
#include "common/arguments/character_rank_properties.h"
#include "common/center_member/center_type_change_utility.h"
#include "common/dialogs/common_dialog_properties.h"
#include "engine/reactive/broker.h"
#include "masterdata/item_type.h"
#include "masterdata/units/unit.h"
#include "messages/transition_messages.h"
#include "network/apis/units/unit.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"
#include "tests/support/view_test.h"
#include "town/member/center_type/center_type_decision.h"
#include "town/profile/center_change_resource.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

// In the sample, Aoi (avatar 1011) is a strength type as unit 101, agility as 312 and intelligence as 313; Hinata
// (avatar 1021) is an agility type as unit 102 and a strength type as 321.
TEST(CenterTypeDecision, FollowsTheMemberTheTypeAndWhereTheChangeBegan)
{
    struct Case {
        int avatarId;
        UnitType selected;
        bool isCenter;
        std::string_view from;
        CenterTypeDecision decision;
        int unitId;
    };
    const Case cases[] = {
        {1011, UnitType::strength, true, "CommonCenterMemberSelect", CenterTypeDecision::AlreadySelected, 0},
        {1011, UnitType::agility, true, "CommonCenterMemberSelect", CenterTypeDecision::ChangeType, 312},
        {1011, UnitType::intelligence, true, "TownMember", CenterTypeDecision::ChangeType, 313},
        {1021, UnitType::agility, false, "CommonCenterMemberSelect", CenterTypeDecision::ChangeCenterMember, 102},
        {1021, UnitType::strength, false, "CommonGetCenterPhoto", CenterTypeDecision::ChangeCenterMember, 321},
        // On the member screen she is only looked at, and her own type is changed.
        {1021, UnitType::strength, false, "TownMember", CenterTypeDecision::ChangeType, 321},
        {1012, UnitType::strength, false, "CommonCenterMemberSelect", CenterTypeDecision::NoUnit, 0},
    };

    LoadSampleMasterData();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.avatarId << " " << ToName(c.selected) << " " << c.from);
        // Her type now is strength in every case: only the chosen one and whether she leads already tell them apart.
        const CenterTypeChoice choice =
            DecideCenterType(c.avatarId, c.selected, UnitType::strength, c.isCenter, c.from);
        EXPECT_EQ(choice.Decision, c.decision);
        EXPECT_EQ(choice.UnitId, c.unitId);
    }
}

TEST(CenterChangeResource, IsTheFirstAffordableByPriorityOrElseTheLast)
{
    LoadSampleMasterData(R"(
        [MainUnitChangeResource]
        Id | Priority | ItemType        | ItemId | RequireQuantity
        1  | 2        | consumable_item | 30     | 5
        2  | 1        | consumable_item | 31     | 3
        3  | 2        | coin            | 0      | 300)");
    struct Case {
        int64_t heldOf30, heldOf31, coins;
        int chosen;
        bool isShort;
    };
    const Case cases[] = {
        {10, 1, 0, 1, false},
        {10, 3, 0, 2, false},
        // Equal priorities keep the table's order, and the last of them stands in when none is affordable.
        {0, 0, 300, 3, false},
        {4, 2, 299, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heldOf30 << " " << c.heldOf31 << " " << c.coins);
        const PossessionOf possession = [&](ItemType type, int id) {
            return type == ItemType::coin ? c.coins : id == 30 ? c.heldOf30 : c.heldOf31;
        };
        const auto resource = ChooseCenterChangeResource(possession);
        ASSERT_TRUE(resource);
        EXPECT_EQ(resource->Id, c.chosen);
        EXPECT_EQ(IsShortenItem(*resource, possession), c.isShort);
    }

    LoadSampleMasterData("[MainUnitChangeResource]\nId | Priority | ItemType | ItemId | RequireQuantity");
    EXPECT_FALSE(ChooseCenterChangeResource([](ItemType, int) { return 0; }));
}

using CenterSkillUnlock = ApiTest;

TEST_F(CenterSkillUnlock, NeedsARankThatOpensSomeCenterSkill)
{
    SignInSamplePlayer();
    // The sample's centre skills open at ranks 1, 4, 13 and 28.
    for (const auto& [rank, isUnlocked] : {std::pair{0, false}, std::pair{1, true}, std::pair{30, true}}) {
        EntityRepository::Get<PlayerEntity>()->Player->rank = rank;
        EXPECT_EQ(CenterTypeChangeUtility::IsCenterSkillUnlocked(), isUnlocked) << rank;
    }
}

/// The views of a change stand in for themselves here, with no player behind them.
class CenterTypeReturn : public ViewTest {
public:
    CenterTypeReturn()
    {
        // The member top reads what it stores per world.
        ApiTest::UseSampleEnvironment();
        Broker::Receive<OnLayerResumeWithPropertiesMessage>().Subscribe(
            this, [this](const OnLayerResumeWithPropertiesMessage& message) { result = message.Properties; });
    }

    std::vector<std::string> ReturnFrom(std::vector<std::string_view> stack, const CenterTypeChangeParameter& parameter)
    {
        for (const std::string_view view : stack)
            Open(view);
        CenterTypeChangeUtility::PopTo(parameter);
        Settle();
        return Select(Director().Views(), [](const Ref<View>& view) { return view->Name(); });
    }

    Ref<Properties> result;
};

// The returns to the archive's trust dialog and to the profile, whose screens need a signed-in player, are in the
// centre change's and the profile's flows.
TEST_F(CenterTypeReturn, EndsAtTheScreenThatTheChangeBeganOn)
{
    EXPECT_THAT(ReturnFrom({ViewNames::TemplateView, ViewNames::TownMember, ViewNames::TownMemberCenterSkill},
                           {.FromSceneName = "TownMember"}),
                ElementsAre(ViewNames::TemplateView, ViewNames::TownMember));
}

TEST_F(CenterTypeReturn, AChangeThatGaveNothingBackEndsWithAMessageThatOffersTheSkillsOnceTheyAreOpen)
{
    struct Case {
        bool isChangeCenterMember, isSkillUnlocked;
        std::string_view title, message, back, primary;
    };
    const Case cases[] = {
        {false, true, "Her type has changed", "Her type has changed.\nRaise the skills of her new type now?", "Not now",
         "Raise skills"},
        {false, false, "Her type has changed", "Her type has changed.\nCenter skills open as your rank rises.", "Close",
         ""},
        {true, true, "Your center has changed", "Your new center is ready.\nRaise the skills of her type now?",
         "Not now", "Raise skills"},
        {true, false, "Your center has changed", "Your new center is ready.\nCenter skills open as your rank rises.",
         "Close", ""},
    };
    for (const Case& c : cases) {
        const auto box = CenterTypeChangeUtility::ChangedMessageBox(New<CenterTypeChangeParameter>(),
                                                                    c.isChangeCenterMember, c.isSkillUnlocked);
        EXPECT_EQ(box->Title(), c.title);
        EXPECT_EQ(box->Message(), c.message);
        EXPECT_EQ(box->BackButton(), c.back);
        EXPECT_EQ(box->PrimaryButton(), c.primary);
        EXPECT_TRUE(box->IsLockOpened()) << "only its buttons may close it, for the change to go on";
    }
}

TEST_F(CenterTypeReturn, LeavesEveryViewOpenForAnUnknownOrigin)
{
    EXPECT_THAT(ReturnFrom({ViewNames::TownMember, ViewNames::TownMemberCenterSkill}, {.FromSceneName = "TownShop"}),
                ElementsAre(ViewNames::TownMember, ViewNames::TownMemberCenterSkill));
}

} // namespace
} // namespace Orvel

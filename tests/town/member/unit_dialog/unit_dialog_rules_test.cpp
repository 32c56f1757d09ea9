/*
 * Checks the rules around the unit dialog: which units it lists and which can be chosen, when
 * removing a unit needs a question, which filter tab opens first, which choices the filter offers,
 * and how another player's unit is shown. The fixture signs in the sample player, because decks
 * and unit records are read from her data. Decks with a support team come from
 * ProduceDeckWithSupport, which adds the units to a clone of the sample deck.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/other_player_model.h"
#include "common/widgets/lists/member_filter_options.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/world_settings.h"
#include "masterdata/units/avatar.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/deck_info_records.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team_unit.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/town/member/unit_dialog/sample_decks.h"
#include "town/member/badges/unit_dialog_badge_manager.h"
#include "town/member/unit_dialog/member_filter_dialog.h"
#include "town/member/unit_dialog/unit_dialog_layer.h"
#include "town/member/unit_dialog/unit_dialog_model.h"

namespace Orvel {
namespace {

using FilterType = MemberSortFilter::FilterType;

class UnitDialogRules : public ApiTest {
public:
    UnitDialogRules()
    {
        WorldSettings::SetCurrentWorldId(1);
        ComponentLocator::Create<UnitDialogBadgeManager>();
        SignInSamplePlayer();
    }
};

TEST_F(UnitDialogRules, TheListHasTheMembersOfTheDeckThenTheOpenWaitingUnitsButNeverTheCentre)
{
    // 212 moves from the waiting units into the support team, so it is listed once, in sixth
    // place, and not again among the waiting ones. The disabled units 203 and 212 stay in the list
    // but cannot be chosen, which gives the false values in second and sixth place.
    const auto deck = ProduceDeckWithSupport({212});
    const auto models = TownMemberUnitDialog::BuildModels(*deck, {203, 212}, true);
    EXPECT_EQ(Select(models, [](const auto& model) { return model->TeamUnit()->UnitId(); }),
              (std::vector{202, 203, 204, 205, 206, 212, 201, 207, 208, 209, 210, 211, 214}));
    EXPECT_EQ(Select(models, [](const auto& model) { return model->Avatar()->IsInteractable(); }),
              (std::vector{true, false, true, true, true, false, true, true, true, true, true, true, true}));
    EXPECT_FALSE(Any(models, [](const auto& model) { return model->Avatar()->IsBonus(); }))
        << "no bonus mark when bonuses are ignored";
    // Proves that this deck has a bonus mark when bonuses count; without it the check above could
    // pass for want of any bonus.
    EXPECT_TRUE(Any(TownMemberUnitDialog::BuildModels(*deck, {}, false),
                    [](const auto& model) { return model->Avatar()->IsBonus(); }));
}

TEST_F(UnitDialogRules, RemovingIsAskedAboutOnlyWhenASupportMemberWouldMoveToTheFront)
{
    struct Case {
        std::vector<int> support;
        std::vector<int> disabled;
        bool isAsked;
    };
    // When 202 leaves the front, 212 can move up from support. Without support nobody can, and
    // taking out 212 itself leaves the front as it is.
    const Case cases[] = {
        {{212}, {202}, true},
        {{}, {202}, false},
        {{212}, {212}, false},
        {{212}, {}, false},
    };
    for (const Case& test : cases) {
        const auto models =
            TownMemberUnitDialog::BuildModels(*ProduceDeckWithSupport(test.support), test.disabled, false);
        EXPECT_EQ(TownMemberUnitDialog::IsPromotionRequired(models), test.isAsked)
            << test.support.size() << " support, disabled " << test.disabled.size();
    }
}

TEST(MemberFilterDialogTabs, TheNextOpeningStartsOnTheTabThatHasChoices)
{
    // The last tab is kept when it has choices; otherwise the other tab is taken if it has some,
    // so {true, false} with 1 gives 0. With no choices at all it falls back to tab 0, whichever
    // was open last.
    EXPECT_EQ(TabToOpenOn({true, true}, 1), 1);
    EXPECT_EQ(TabToOpenOn({true, true}, 0), 0);
    EXPECT_EQ(TabToOpenOn({true, false}, 1), 0);
    EXPECT_EQ(TabToOpenOn({false, true}, 0), 1);
    EXPECT_EQ(TabToOpenOn({false, false}, 1), 0);

    FilterData filter("TownMemberFilterDialog");
    filter.Infos().push_back(New<FilterInfo>(ToInt(FilterType::Member), std::vector{3}));
    filter.Infos().push_back(New<FilterInfo>(ToInt(FilterType::Buff), std::vector<int>{}));
    const auto marks = MarkedTabs(filter, TownMemberFilterDialog::TabOf, 2);
    EXPECT_TRUE(marks[ToInt(TownMemberFilterDialog::TabType::Member)]);
    EXPECT_FALSE(marks[ToInt(TownMemberFilterDialog::TabType::Skill)]) << "an empty category marks nothing";
}

TEST_F(UnitDialogRules, TheFilterOffersTheMembersByGenerationAndReadingAndTheStartedSettings)
{
    // 8 stands before 7 and 9 after 12, so sorting by id would break this list.
    EXPECT_EQ(Select(MemberOptions(), &FilterOption::first), (std::vector{1, 2, 3, 4, 8, 7, 5, 6, 10, 11, 12, 9, 14}))
        << "the guest who has graduated last";
    EXPECT_EQ(TownMemberFilterDialog::SkillOptions(FilterType::SpecialPassive),
              (std::vector<FilterOption>{{90023, "On leaving the stage"}, {90024, "Before acting"}}))
        << "special passives are offered by effect type";
    EXPECT_EQ(Select(TownMemberFilterDialog::SkillOptions(FilterType::Buff), &FilterOption::first),
              (std::vector{1, 2, 3}));
}

TEST_F(UnitDialogRules, AnotherPlayersUnitIsHerCentreHerMemberOrAnEmptyPlace)
{
    const auto centre = OtherPlayerModel(Table<SubUnitAvatarData>().FirstOrDefault(2011), 105, UnitType::agility);
    EXPECT_TRUE(centre.IsMainUnit());
    EXPECT_EQ(centre.UnitId(), 105);
    EXPECT_EQ(centre.Avatar()->GetUnitType(), UnitType::agility);
    {
        // The centre is not a sub unit, so asking for one reports an error and gives nothing back.
        const ExpectedErrors error("DeckUnit is null");
        EXPECT_FALSE(centre.DeckSubPlayerUnit());
    }

    const auto empty = OtherPlayerModel(New<UnitSubUnitAndEquipments>());
    EXPECT_FALSE(empty.IsMainUnit() || empty.Avatar() || empty.UnitId() != 0);

    const auto record = New<UnitSubUnitAndEquipments>();
    record->unit = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(207);
    // The memoria record is present but its id is still 0, so the check below needs the id to be
    // looked at and not only the pointer.
    record->sub_unit_memoria = New<SubUnitMemoriaSubUnitMemoria>();
    const auto member = OtherPlayerModel(record);
    EXPECT_EQ(member.UnitId(), 207);
    EXPECT_EQ(member.Avatar()->GetAvatarId(), 2071);
    EXPECT_FALSE(member.SubUnitMemoria()) << "a memoria of id 0 is none";
    EXPECT_EQ(member.DeckSubPlayerUnit()->UnitId(), 207);
    EXPECT_TRUE(member.IsInteractable() && !member.IsBonus() && !member.IsLocked());
}

} // namespace
} // namespace Orvel

/*
 * Checks the panel with a member's power, title, breakthroughs and equipment slots, then the
 * training profile and the skill row. Records built from small JSON texts go into Setup, equipment
 * follows through SetEquipments, and the result is read from named texts, pictures and icons. The
 * panel reports taps through events, which the fixture gathers in three lists. SetEquipments takes
 * either the player's own slots, where an empty one can be tapped, or another player's bare
 * pieces, where it cannot. Components are set up repeatedly within a test, so what an earlier
 * Setup showed has to be replaced or hidden.
 */
#include "base/json/json.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "messages/town_broker.h"
#include "network/apis/cards/equipment_records.h"
#include "network/models/deck/team_unit.h"
#include "tests/support/content.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/member/status/member_equipments.h"
#include "town/member/status/member_profile_training.h"
#include "town/member/status/member_skill_information_cell.h"
#include "town/member/status/member_status_information.h"
#include "town/member/status/member_status_messages.h"
#include "town/member/top/member_top_messages.h"

namespace Orvel {
namespace {

// The numbers the tests look for come from here: total power 14200, attack 740 to 930 and level
// 34. Rarity and title are not in the record and follow from the avatar id.
Ref<UnitPlayerSubUnit> SubUnit(int avatarId, int breakthrough)
{
    // Doubled braces are fmt's escape for a literal brace; the two single pairs take the avatar id
    // and the breakthrough.
    return FromJson<UnitPlayerSubUnit>(fmt::format(
        R"({{"battle_parameter": {{"max_hp": 5760, "min_attack": 740, "max_attack": 930}},
            "character": {{"unit_id": 201, "avatar_id": {}, "unit_type": 2, "unit_level": 34, "breakthrough": {},
                          "total_battle_point": 14200}}}})",
        avatarId, breakthrough));
}

/// Whether a shown picture of that name lies under the component.
bool ShowsChild(const Component& parent, std::string_view name)
{
    // The default search leaves out inactive objects, which is what makes a match mean shown.
    for (const auto& graphic : parent.GetComponentsInChildren<Graphic>())
        if (graphic->ObjectName() == name)
            return true;
    return false;
}

/// A piece of the sample's first set, at its first level.
Ref<EquipmentEquipment> Piece(int equipmentId, int playerEquipmentId, bool isLocked = false)
{
    const auto piece = New<EquipmentEquipment>();
    piece->equipment_id = equipmentId;
    // Level ids are built from the equipment id: piece 7 at its first level is 71.
    piece->equipment_level_id = 10 * equipmentId + 1;
    piece->grade_type = 1;
    piece->player_equipment_id = playerEquipmentId;
    piece->IsLocked = isLocked;
    return piece;
}

class MemberStatusPanel : public UiTest {
public:
    MemberStatusPanel()
    {
        LoadSampleMasterData();
        root = Show(R"(<MemberStatusInformation at="center" size="1000 600"/>)");
        panel = root->GetComponentInChildren<MemberStatusInformation>();
        panel->OnAutoSetTapped().Subscribe(this, [this](bool isAutoSet) { autoSets.push_back(isAutoSet); });
        // The event carries no tab, so the handler adds Status itself and the list in effect
        // counts taps.
        panel->OnStatusDetailTapped().Subscribe(this, [this] { detailTabs.push_back(MemberStatusTabType::Status); });
        panel->OnEquipmentTapped().Subscribe(this,
                                             [this](const EquipmentSlotTap& message) { selected.push_back(message); });
    }

    bool IsShown(std::string_view id) const { return static_cast<bool>(ui.FindOrNull(id)); }

    std::vector<Handle<Graphic>> BreakthroughMarks() const
    {
        std::vector<Handle<Graphic>> marks;
        // Marks beyond the rarity's limit are inactive, so the search has to include them to find
        // all five.
        for (const auto& graphic : root->GetComponentsInChildren<Graphic>(Inactive::Include))
            if (graphic->ObjectName() == "breakthroughImages")
                marks.push_back(graphic);
        return marks;
    }

    /// Own slots of the unit, from the pieces that it wears.
    static std::vector<Ref<TeamUnitEquipment>> OwnSlots(const std::vector<Ref<EquipmentEquipment>>& pieces,
                                                        EquipmentType badgeSlot = {})
    {
        // One slot per type, in the order by which the tests index the panel's icons: 0 weapon, 1
        // sub-weapon, 2 ring, 3 helmet, 4 armor, 5 belt.
        std::vector<Ref<TeamUnitEquipment>> slots;
        for (const auto type : {EquipmentType::weapon, EquipmentType::sub_weapon, EquipmentType::ring,
                                EquipmentType::helmet, EquipmentType::armor, EquipmentType::belt}) {
            const auto slot = slots.emplace_back(New<TeamUnitEquipment>(type, EquipableUnitType::all));
            slot->SetBadge(type == badgeSlot);
            // The type comes from the piece's master data, as Piece sets none: piece 7 lands in
            // the ring slot.
            for (const auto& piece : pieces)
                if (piece->EquipmentData()->EquipmentType == type)
                    slot->SetEquipment(type, piece);
        }
        return slots;
    }

    // Members are constructed before the constructor's body runs, so the broker is there when the
    // panel is shown.
    TownBroker town;
    Handle<EngineObject> root;
    Handle<MemberStatusInformation> panel;
    std::vector<bool> autoSets;
    std::vector<MemberStatusTabType> detailTabs;
    std::vector<EquipmentSlotTap> selected;
};

TEST_F(MemberStatusPanel, ASubUnitShowsHerRarityTitleAndBreakthroughsAndACentreLeavesThemAlone)
{
    panel->Setup(*SubUnit(2012, 2));
    ui.Step();
    EXPECT_EQ(ui.TextOf("totalPowerText"), "14,200");
    EXPECT_EQ(ui.TextOf("appearlText"), "740 - 930");
    EXPECT_EQ(ui.TextOf("subUnitHpText"), "5,760");
    EXPECT_EQ(ui.TextOf("titleText"), "[Clear Horizon] ");
    EXPECT_FALSE(IsShown("mainUnitHpRow"));
    EXPECT_FALSE(IsShown("rarityParticle"));

    // The sample allows four breakthroughs to this rarity, and the panel has five marks.
    const auto marks = BreakthroughMarks();
    ASSERT_EQ(marks.size(), 5u);
    // The first mark serves as the reference colour, since with two breakthroughs it is a reached
    // one.
    const auto gold = marks[0]->GetColor();
    for (int i = 0; i < 5; ++i) {
        // Two separate limits: the rarity's maximum of four decides which marks are active, the
        // unit's own two which are gold. The fifth is hidden and not gold.
        EXPECT_EQ(marks[i]->IsActiveSelf(), i < 4) << i;
        EXPECT_EQ(marks[i]->GetColor() == gold, i < 2) << i;
    }

    const auto center = FromJson<UnitPlayerMainUnit>(
        R"({"deck_number": 1, "battle_parameter": {"max_hp": 9100, "min_attack": 500, "max_attack": 620},
            "character": {"unit_id": 101, "avatar_id": 1011, "unit_type": 1,
                          "total_battle_point": 30500}})");
    panel->Setup(*center);
    ui.Step();
    EXPECT_EQ(ui.TextOf("mainUnitHpText"), "9,100");
    EXPECT_EQ(ui.TextOf("appearlText"), "500 - 620");
    EXPECT_FALSE(IsShown("subUnitRow"));
    EXPECT_FALSE(IsShown("subUnitHpRow"));
    // Still hers, though hidden.
    std::string hiddenTitle;
    // The sub-unit row is hidden now, so the title is found by a search that includes inactive
    // objects.
    for (const auto& text : root->GetComponentsInChildren<Text>(Inactive::Include))
        if (text->ObjectName() == "titleText")
            hiddenTitle = text->GetText();
    EXPECT_EQ(hiddenTitle, "[Clear Horizon] ");
    EXPECT_EQ(marks[0]->GetColor(), gold);
}

TEST_F(MemberStatusPanel, OnlyTheHighestRarityHasItsParticleAndARarityWithoutSettingsHasNoMarks)
{
    panel->Setup(*SubUnit(2052, 0));
    ui.Step();
    EXPECT_TRUE(IsShown("rarityParticle"));
    // Going from the highest rarity to a lower one shows that the particle is switched off again,
    // not merely off at the start.
    panel->Setup(*SubUnit(2011, 1));
    ui.Step();
    EXPECT_FALSE(IsShown("rarityParticle"));

    // Three breakthroughs are asked for, but a rarity without settings allows no marks, so the
    // count has no effect.
    panel->SetBreakthrough(3, AvatarRarity::none);
    for (const auto& mark : BreakthroughMarks())
        EXPECT_FALSE(mark->IsActiveSelf());
}

TEST_F(MemberStatusPanel, TappedSlotsTellWhatTheyHoldAndWhoMayWearIt)
{
    panel->Setup(*SubUnit(2011, 0));
    panel->SetEquipments(UnitType::strength, OwnSlots({Piece(7, 70, true)}, EquipmentType::helmet));
    ui.Step();
    EXPECT_TRUE(IsShown("weaponSlot.plusIcon"));

    ui.Tap("weaponSlot");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_TRUE(selected[0].IsEmpty());
    EXPECT_FALSE(selected[0].Model);
    // OwnSlots made this slot with all, so strength comes from the unit type given to
    // SetEquipments: a weapon is bound to the wearer's type.
    EXPECT_EQ(selected[0].EquipableUnitType, EquipableUnitType::strength);
    EXPECT_EQ(selected[0].EquipmentType, EquipmentType::weapon);
    EXPECT_EQ(selected[0].PlayerEquipmentId, 0);

    const auto icons = root->GetComponentsInChildren<EquipmentIcon>();
    ASSERT_EQ(icons.size(), 6u);
    const auto ring = icons[2];
    ring->OnClick();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_FALSE(selected[1].IsEmpty());
    EXPECT_EQ(selected[1].PlayerEquipmentId, 70);
    EXPECT_EQ(selected[1].Model->equipment_id, 7);
    EXPECT_EQ(selected[1].EquipableUnitType, EquipableUnitType::all);

    // The locked ring shows its lock, an empty slot never does, and only the helmet has a better piece to spare.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ShowsChild(*icons[i], "lockIcon"), i == 2) << i;
        EXPECT_EQ(static_cast<bool>(icons[i]->GetComponentInChildren<CommonBadge>()), i == 3) << i;
    }

    // The rule of each slot, for each unit type.
    const std::tuple<EquipmentType, UnitType, EquipableUnitType> rules[] = {
        {EquipmentType::weapon, UnitType::agility, EquipableUnitType::agility},
        {EquipmentType::sub_weapon, UnitType::intelligence, EquipableUnitType::intelligence},
        {EquipmentType::ring, UnitType::strength, EquipableUnitType::all},
        {EquipmentType::helmet, UnitType::agility, EquipableUnitType::all},
        {EquipmentType::armor, UnitType::strength, EquipableUnitType::all},
        {EquipmentType::belt, UnitType::intelligence, EquipableUnitType::all},
    };
    // Weapon and sub-weapon give back the unit's type, the four other slots give all.
    for (const auto& [slot, unitType, expected] : rules)
        EXPECT_EQ(EquipableUnitTypeOf(slot, unitType), expected) << ToString(slot);
}

TEST_F(MemberStatusPanel, AnotherPlayersEmptySlotsCannotBeTapped)
{
    panel->Setup(*SubUnit(2021, 0));
    // Passing pieces rather than slots is what marks the equipment as another player's. Piece 5 is
    // a sub-weapon and 9 an armor, so the weapon slot stays empty.
    panel->SetEquipments(UnitType::agility, {Piece(5, 55), Piece(9, 99)});
    ui.Step();
    const auto icons = root->GetComponentsInChildren<EquipmentIcon>();
    ASSERT_EQ(icons.size(), 6u);
    // Only the frames of her own type are drawn.
    EXPECT_TRUE(IsShown("agilityBase"));
    EXPECT_FALSE(IsShown("strengthBase"));

    ui.Tap("weaponSlot");
    EXPECT_TRUE(selected.empty());
    // Indexes 1 and 4 are the slots filled by pieces 5 and 9.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(icons[i]->GetComponent<CommonPushButton>()->IsInteractable(), i == 1 || i == 4) << i;
    EXPECT_FALSE(IsShown("plusIcon")) << "her empty slots offer no tap";

    // Piece 2 is a weapon, so the slot that ignored the tap above has to accept one after this
    // second SetEquipments.
    panel->SetEquipments(UnitType::agility, {Piece(2, 22), Piece(9, 99)});
    ui.Step().Tap("weaponSlot");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].PlayerEquipmentId, 22);
    EXPECT_EQ(selected[0].Model->equipment_id, 2);
    EXPECT_EQ(selected[0].EquipableUnitType, EquipableUnitType::agility);
}

TEST_F(MemberStatusPanel, ItsButtonsAskTheTownForAutomaticEquippingAndForTheStatusDetail)
{
    panel->Setup(*SubUnit(2012, 3));
    panel->SetEquipments(UnitType::agility, OwnSlots({Piece(2, 22), Piece(7, 70, true)}, EquipmentType::belt));
    ui.Tap("autoSetButton").Tap("autoDetachButton").Tap("statusDetailButton");
    // Both buttons share one event: true asks for equipping, false for taking off.
    EXPECT_EQ(autoSets, (std::vector{true, false}));
    EXPECT_EQ(detailTabs, (std::vector{MemberStatusTabType::Status}));
    SavePicture("MemberStatusInformation");
}

class MemberProfileAndSkills : public ContentUiTest {
public:
    MemberProfileAndSkills() { LoadSampleMasterData(); }
};

TEST_F(MemberProfileAndSkills, TheTrainingProfileNamesTheMemberAndItsTypeAndLogsATypeItCannotName)
{
    const auto root = Show(R"(<Shape style="panel" at="center" size="980 210">
                                <MemberProfileTraining at="center" w="900"/>
                              </Shape>)");
    const auto profile = root->GetComponentInChildren<MemberProfileTraining>();
    profile->Setup(*SubUnit(2012, 1));
    ui.Step();
    EXPECT_EQ(ui.TextOf("title"), fmt::format("[{}] [Clear Horizon] ", ToName(AvatarRarity::ssr)));
    EXPECT_EQ(ui.TextOf("memberName"), "Aoi Kirisawa");
    EXPECT_EQ(ui.TextOf("level"), "Lv 34");
    EXPECT_EQ(ui.TextOf("unitTypeName"), "Agility");
    EXPECT_EQ(ui.TextOf("totalPower"), "14,200");
    // The text changes at once; no step is needed before it is read.
    profile->SetTotalPower(15000);
    EXPECT_EQ(ui.TextOf("totalPower"), "15,000");
    SavePicture("MemberProfileTraining");

    const auto stranger = SubUnit(2011, 0);
    // The profile has no name for type 9. It still shows Agility from the Setup before, which the
    // last check relies on.
    stranger->character->unit_type = 9;
    stranger->character->unit_level = 7;
    {
        ExpectedErrors unnamed("unit type (9)");
        profile->Setup(*stranger);
    }
    // The rest is still filled, and the type keeps its last text.
    EXPECT_EQ(ui.TextOf("level"), "Lv 7");
    EXPECT_EQ(ui.TextOf("unitTypeName"), "Agility");
}

TEST_F(MemberProfileAndSkills, ASkillRowCarriesItsKindsTitleOnlyWhenAskedAndGreysOut)
{
    const auto root = Show(R"(<MemberSkillInformationCell at="center"/>)");
    const auto cell = root->GetComponentInChildren<MemberSkillInformationCell>();
    const auto active = Table<SubUnitSkillData>().FirstWhere(&SubUnitSkillData::SubUnitAvatarId, 2011);
    const auto passive = Table<PassiveSkillAvatarData>().FirstWhere(&PassiveSkillAvatarData::AvatarId, 2011);
    // Comes before the dereferences below, so a sample without these rows stops the test here.
    ASSERT_TRUE(active && passive);

    // The third argument greys the row out and the fourth asks for the title; which title appears
    // follows from the type of the record passed.
    cell->Setup(*active, 0, false, true, 1);
    ui.Step();
    EXPECT_EQ(ui.TextOf("skillTypeTitleText"), "Active skills");
    EXPECT_FALSE(ui.FindOrNull("skillInformationOverlayObject"));

    cell->Setup(*passive, 0, true, true);
    ui.Step();
    EXPECT_EQ(ui.TextOf("skillTypeTitleText"), "Passive skills");
    EXPECT_TRUE(ui.FindOrNull("skillTypeTitleOverlayObject"));
    EXPECT_TRUE(ui.FindOrNull("skillInformationOverlayObject"));
    SavePicture("MemberSkillInformationCell");

    // The same cell had a title a moment ago, so this checks that Setup hides it again.
    cell->Setup(*passive, 0, false, false);
    ui.Step();
    EXPECT_FALSE(ui.FindOrNull("skillTypeTitleText"));
}

} // namespace
} // namespace Orvel

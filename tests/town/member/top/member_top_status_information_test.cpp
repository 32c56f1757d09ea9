/*
 * Runs the real status panel of the member top on a canvas, with the sample player's first deck. A
 * test hands the panel a model of the centre, a member or a waiting member, lets its content load,
 * and then looks at what is on show, at the tab messages and at the stored tab index. Stored
 * settings and changes to the deck have to be in place before the model is handed over, since the
 * panel reads them then. Taps are checked through the panel's events or through the view they
 * open.
 */
#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/layout/layouts.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/text.h"
#include "messages/town_broker.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "sound/sound_manager.h"
#include "tests/support/content.h"
#include "tests/support/ui_test.h"
#include "town/member/badges/center_skill_badge_manager.h"
#include "town/member/status/member_status_messages.h"
#include "town/member/top/member_top_avatar_icon_model.h"
#include "town/member/top/member_top_messages.h"
#include "town/member/top/member_top_skill_set_icon.h"
#include "town/member/top/member_top_status_information.h"
#include "ui/effects/color_amount.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

// The sample player's first deck has the centre, five members of whom the first two wear member memorias, two centre
// skills in its four slots, and a card in each memoria slot. Her first two centre skills are open.
class MemberTopPanel : public SampleContentFlow {
protected:
    // Signing in comes before the deck is fetched. The toast layout is there for the messages of
    // the recommend button, and the panel starts without a model, so the first one a test shows
    // counts as its first.
    MemberTopPanel()
    {
        // As in the town, which has these by the time the member top shows.
        ComponentLocator::Create<SoundManager>();
        ComponentLocator::Create<CenterSkillBadgeManager>();
        SignInSamplePlayer();
        deck = EntityRepository::Get<DeckEntity>()->GetDeck(1);
        Layouts::Create("TextToast", canvas);
        panel = Layouts::Create("MemberTopStatusInformation", canvas)->GetComponent<MemberTopStatusInformation>();
        ui.Step();
    }

    // Clears the badges of all her slots before setting the first, so the sample's own badges and
    // those of an earlier call cannot decide the tab. The slots belong to the deck's centre, so
    // the badge stays set until the next call.
    Ref<MemberTopAvatarIconModel> Centre(bool isEquipmentBadge = false, bool isMemoriaBadge = false) const
    {
        const Ref<TeamUnit> centre = deck->MainUnit();
        for (const auto& slot : centre->Equipments())
            slot->SetBadge(false);
        centre->Equipments().front()->SetBadge(isEquipmentBadge);
        const auto model = New<MemberTopAvatarIconModel>(centre);
        model->IsMemoriaBadge = isMemoriaBadge;
        return model;
    }
    // Positions count from 1, as in the deck. Each call makes a new model, so a test that compares
    // models has to keep the one it showed.
    Ref<MemberTopAvatarIconModel> Member(int position) const
    {
        return New<MemberTopAvatarIconModel>(At(deck->SubUnitSlots(), position - 1));
    }
    Ref<MemberTopAvatarIconModel> Waiting() const
    {
        return New<MemberTopAvatarIconModel>(deck->GetTeam(TeamType::Waiting)->TeamUnits().front());
    }

    // Loads to the end before returning, so that icons and texts can be checked at once. The cards
    // are taken from the deck's record on each call, so a test that changes the record has to show
    // the model again.
    void Show(const Ref<MemberTopAvatarIconModel>& model)
    {
        panel->Setup(model, *deck, deck->PlayerDeck()->player_deck_memorias);
        FinishLoading(*this);
        ui.Step();
    }
    /// The last tab that the panel turned to, or -1.
    int Tab() const { return tabs.empty() ? -1 : static_cast<int>(tabs.back().TabType); }
    bool IsShown(std::string_view id) const { return static_cast<bool>(ui.FindOrNull(id)); }

    /// Each icon of a skill row: "skill", "locked skill", "open" (marked as open), "blank", "locked" or "hidden".
    std::vector<std::string> SkillRow(std::string_view group) const
    {
        std::vector<std::string> row;
        // Inactive icons are included, so that unused places at the end of a row are reported as
        // hidden and not left out.
        for (const auto& icon : ui.Find(group)->GetComponentsInChildren<MemberTopSkillSetIcon>(Inactive::Include)) {
            const bool hasSkill = icon->GetComponentInChildren<SkillIcon>() != nullptr;
            const bool hasLock = Any(icon->GetComponentsInChildren<Icon>(),
                                     [](const Handle<Icon>& mark) { return mark->ObjectName() == "lockObject"; });
            const bool isGrey = icon->GetComponent<ColorAmount>()->Amount() < 1;
            const bool hasOpenMark = Any(icon->GetComponentsInChildren<Icon>(),
                                         [](const Handle<Icon>& mark) { return mark->ObjectName() == "emptyObject"; });
            // An inactive icon is hidden whatever it holds. A lock counts only when the icon is
            // grey as well, so an icon with just one of the two signs is not reported as locked
            // and the expected row does not match.
            if (!icon->IsActiveSelf())
                row.emplace_back("hidden");
            else if (hasSkill)
                row.emplace_back(hasLock && isGrey ? "locked skill" : "skill");
            else
                row.emplace_back(hasLock && isGrey ? "locked" : hasOpenMark ? "open" : "blank");
        }
        return row;
    }

    // Fields are built in this order and before the constructor's body, so the broker exists when
    // the recording of tabs begins, and the recording has begun when the panel is made.
    TownBroker town;
    const Handle<RectTransform> canvas = UiTest::SetUpCanvas();
    UiDriver ui;
    Ref<Deck> deck;
    Handle<MemberTopStatusInformation> panel;
    std::vector<MemberTopTabChangedMessage>& tabs = Record<MemberTopTabChangedMessage>();
};

TEST_F(MemberTopPanel, FirstCentreFollowsHerOneBadgeToItsTabOrElseTheStoredOne)
{
    struct Case {
        bool isEquipmentBadge, isMemoriaBadge;
        int stored, tab;
    };
    // In the first two rows the stored index names the other tab, so only the badge can give the
    // expected one. Two badges cancel each other out like none, and the stored index decides.
    const Case cases[] = {
        {true, false, 1, 0},
        {false, true, 0, 1},
        {true, true, 1, 1},
        {false, false, 1, 1},
        {false, false, 0, 0},
        // A stored index that names no tab, from a damaged store, opens the first tab.
        {false, false, 7, 0},
        {false, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isEquipmentBadge << " " << c.isMemoriaBadge << " " << c.stored);
        StoredSettings::SetInt(StoredSettingsKeys::MemberTopTabIndex, c.stored);
        // A panel lets only its first centre choose the tab, so each case needs a new one.
        const auto fresh =
            Layouts::Create("MemberTopStatusInformation", canvas)->GetComponent<MemberTopStatusInformation>();
        ui.Step();
        // Drops earlier messages, so that Tab() can only report what this Setup sends.
        tabs.clear();
        fresh->Setup(Centre(c.isEquipmentBadge, c.isMemoriaBadge), *deck, deck->PlayerDeck()->player_deck_memorias);
        EXPECT_EQ(Tab(), c.tab);
        // The tab chosen is written back, which also mends a damaged index: 7 becomes 0.
        EXPECT_EQ(StoredSettings::GetInt(StoredSettingsKeys::MemberTopTabIndex), c.tab);
        Destroy(fresh->GetObject());
        ui.Step();
    }
}

TEST_F(MemberTopPanel, OnlyTheFirstCentreChoosesAndEveryMemberOpensOnTheStoredTab)
{
    Show(Centre(false, true));
    ASSERT_EQ(Tab(), 1);
    // Both the stored index and the equipment badge of the next centre now point to tab 0. If she
    // could choose again, either would turn the panel away from the memorias.
    StoredSettings::SetInt(StoredSettingsKeys::MemberTopTabIndex, 0);
    tabs.clear();

    Show(Centre(true, false));
    // No message was sent since the list was cleared, which Tab() reports as -1.
    EXPECT_EQ(Tab(), -1) << "a later centre keeps the tab";
    EXPECT_TRUE(IsShown("memoriaSlotSet"));
    EXPECT_FALSE(IsShown("subUnitMemoria"));
    EXPECT_FALSE(IsShown("missionButton")) << "her missions are a member's";

    Show(Member(1));
    EXPECT_EQ(Tab(), 0);
    EXPECT_TRUE(IsShown("goTab"));
    EXPECT_FALSE(IsShown("memoriaSlotSet"));

    // A tap stores the tab as well as turning to it, which is how the next member comes to open on
    // it.
    ui.Tap("Memoria").Step();
    EXPECT_EQ(Tab(), 1);
    EXPECT_EQ(StoredSettings::GetInt(StoredSettingsKeys::MemberTopTabIndex), 1);
    EXPECT_TRUE(IsShown("subUnitMemoria"));
    Show(Member(2));
    EXPECT_EQ(Tab(), 1) << "the tab chosen last";
    EXPECT_TRUE(IsShown("subUnitMemoria"));

    // A waiting member has no tabs to choose from and gets the first one, although the stored
    // index is 1 by now.
    Show(Waiting());
    EXPECT_EQ(Tab(), 0);
    EXPECT_FALSE(IsShown("goTab"));
    EXPECT_TRUE(IsShown("missionButton"));
}

TEST_F(MemberTopPanel, CentresRowIsHerTypeSkillTheDecksSkillsTheOpenSlotsAndTheLockedOnes)
{
    // Skill id 0 empties the second slot. The row is her type skill followed by the four slots,
    // and as the first two slots are open, the emptied one shows as open and not as locked.
    deck->PlayerDeck()->player_deck_skills[1]->battle_skill_id = 0;
    Show(Centre());
    EXPECT_THAT(SkillRow("mainUnitSkillGroup"), ElementsAre("skill", "skill", "open", "locked", "locked"));
    EXPECT_FALSE(IsShown("subUnitSkillGroup"));

    // With a skill back in the same slot, only the third icon changes. The panel has to be shown
    // again to read it.
    deck->PlayerDeck()->player_deck_skills[1]->battle_skill_id = 101;
    Show(Centre());
    EXPECT_THAT(SkillRow("mainUnitSkillGroup"), ElementsAre("skill", "skill", "skill", "locked", "locked"));
}

TEST_F(MemberTopPanel, MembersRowIsHerActiveSkillsThenHerPassiveOnesLockedUntilHerBreakthroughs)
{
    const auto member = Member(1);
    // Breakthrough is set to 0 both on the deck's unit and on the one the entity holds, so the
    // test does not depend on which of them the panel reads.
    member->SubPlayerUnit()->Character()->breakthrough = 0;
    EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(member->UnitId())->Character()->breakthrough = 0;
    Show(member);
    EXPECT_FALSE(IsShown("mainUnitSkillGroup"));
    const auto row = SkillRow("subUnitSkillGroup");
    // The row has more icons than she has skills, and the spare ones at its end are hidden. What
    // remains has to match her active and passive skills, locked ones included.
    const auto skills = Where(row, [](const std::string& icon) { return icon != "hidden"; });
    EXPECT_EQ(Count(skills), Count(Member(1)->SubPlayerUnit()->ActiveSkills()) +
                                 Count(Member(1)->SubPlayerUnit()->PassiveSkillAvatars()));
    EXPECT_EQ(row.front(), "skill") << "her first skill needs no breakthrough";
    EXPECT_TRUE(Contains(row, "locked skill"));
    EXPECT_EQ(row.back(), "hidden");
}

TEST_F(MemberTopPanel, MemoriaSlotsShowTheirCardsLevelAndAwakening)
{
    deck->PlayerDeck()->player_deck_memorias[1]->memoria_id = 0;
    // The memoria badge serves to open the memoria tab, as this is the panel's first centre.
    Show(Centre(false, true));

    const auto texts = ui.VisibleTexts();
    EXPECT_TRUE(ui.Shows("Lv 24/")) << "the card of the first slot";
    EXPECT_TRUE(ui.Shows("Awakening 1"));
    EXPECT_TRUE(ui.Shows("Lv -")) << "the emptied second slot";
    EXPECT_TRUE(ui.Shows("Empty"));
}

TEST_F(MemberTopPanel, MemberMemoriaBoxShowsHerCardOrSaysSheHasNone)
{
    StoredSettings::SetInt(StoredSettingsKeys::MemberTopTabIndex, 1);
    Show(Member(1));
    EXPECT_TRUE(IsShown("subUnitMemoria"));
    EXPECT_TRUE(IsShown("goStill"));
    EXPECT_TRUE(IsShown("rarityIcon"));
    EXPECT_TRUE(IsShown("awakiningCount"));
    EXPECT_TRUE(ui.Shows("Lv 12/20"));

    // The same panel showed a member with a card just before, so this also checks that her card's
    // parts are put away.
    Show(Member(3));
    EXPECT_FALSE(IsShown("goStill"));
    EXPECT_FALSE(IsShown("rarityIcon"));
    EXPECT_FALSE(IsShown("awakiningCount"));
    EXPECT_FALSE(IsShown("goActivatedSkillEffect"));
    EXPECT_TRUE(ui.Shows("No member memoria"));
}

TEST_F(MemberTopPanel, RecommendButtonSaysWhyItHasNothingToRecommend)
{
    std::vector<Ref<MemberTopAvatarIconModel>> recommended;
    panel->SubUnitMemoria()->OnRecommendTapped().Subscribe(panel.Get(),
                                                           [&](const auto& member) { recommended.push_back(member); });
    StoredSettings::SetInt(StoredSettingsKeys::MemberTopTabIndex, 1);
    struct Case {
        int position;
        bool isEnabled;
        std::string_view toast;
    };
    // Member 1 wears a card and member 3 does not. With nothing to recommend, that decides which
    // message appears; when there is something, the button raises its event and shows no message.
    const Case cases[] = {
        {1, false, "She already wears the best member memoria for her."},
        {3, false, "There is no member memoria to spare."},
        {3, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const auto model = Member(c.position);
        // Set by hand before the model is shown, so the outcome does not depend on the cards the
        // sample has to spare.
        model->IsEnableRecommendSubUnitMemoria = c.isEnabled;
        Show(model);
        // The list grows across the cases, so each one compares with its own starting size.
        const size_t before = recommended.size();
        ui.Tap("recommendButton").Advance(1);
        if (c.toast.empty()) {
            EXPECT_EQ(recommended.size(), before + 1);
            EXPECT_EQ(recommended.back(), model);
        } else {
            EXPECT_EQ(recommended.size(), before);
            EXPECT_TRUE(ui.Shows(c.toast));
        }
        // Waits for the message to go, so that it cannot be taken for that of the next case.
        // Without a message the wait ends at once.
        ui.Until([&] { return c.toast.empty() || !ui.Shows(c.toast); }, "the toast to go");
    }
}

TEST_F(MemberTopPanel, ButtonsAskTheScreenForWhatTheyOpen)
{
    int details = 0;
    panel->OnUnitDetailTapped().Subscribe(panel.Get(), [&] { ++details; });
    int recommendations = 0;
    panel->OnRecommendationTapped().Subscribe(panel.Get(), [&] { ++recommendations; });
    std::vector<MemberStatusTabType> statusDetails;
    panel->OnStatusDetailTapped().Subscribe(panel.Get(),
                                            [&](MemberStatusTabType tab) { statusDetails.push_back(tab); });
    std::vector<Ref<MemberTopAvatarIconModel>> changes;
    panel->SubUnitMemoria()->OnChangeTapped().Subscribe(panel.Get(),
                                                        [&](const auto& member) { changes.push_back(member); });
    // Tab 1 is where a member's card box shows, and the change button tapped further down is part
    // of it.
    StoredSettings::SetInt(StoredSettingsKeys::MemberTopTabIndex, 1);

    Show(Centre());
    ui.Tap("unitDetailButton").Tap("recommendationButton").Tap("skillButton").Step();
    EXPECT_EQ(details, 1);
    EXPECT_EQ(recommendations, 1);
    // Stops here if the event did not come, since the next line reads the last entry.
    ASSERT_EQ(statusDetails.size(), 1);
    EXPECT_EQ(statusDetails.back(), MemberStatusTabType::Skill);

    const auto member = Member(1);
    Show(member);
    ui.Tap("changeButton").Step();
    ASSERT_EQ(changes.size(), 1);
    // The event has to carry the very model that was shown, and not another one for the same
    // member.
    EXPECT_EQ(changes.back(), member);
}

TEST_F(MemberTopPanel, MissionButtonOpensTheMissionsOfTheMemberOnShow)
{
    // Only this test waits for a view to open, so these layouts are created here and not for every
    // test.
    Layouts::Create("TapBlocker");
    Layouts::Create("Screens");
    const auto member = Member(2);
    Show(member);
    ui.Tap("missionButton");
    // The dialog is not there right after the tap, and its name and properties can be read only
    // once there is a top view.
    ui.Until([] { return ViewDirector::Current().TopView() != nullptr; }, "the missions to open");

    const Ref<View> missions = ViewDirector::Current().TopView();
    EXPECT_EQ(missions->Name(), ViewNames::TownMemberMissionDialog);
    // The member reaches the dialog through its properties, so the unit id shows that it opens for
    // her and not for the centre.
    EXPECT_EQ(missions->Properties.As<TownMemberMissionDialogProperties>()->UnitId(), member->UnitId());
}

} // namespace
} // namespace Orvel

/*
 * Opens a sample battle, stops it in its first turn and drives one unit's thumbnail by hand,
 * checking what the battle screen shows and which objects it makes. SetUp pushes the later effects
 * out of reach, so what changes on the unit afterwards comes from the test. A test changes the
 * unit's data first and then calls an Update or Play method of the thumbnail, which carries the
 * change to the slot and to a dialog open over it. Counts taken with Inactive::Include tell what
 * has been made, counts without it or by IsActiveInHierarchy what is shown. Helper lambdas look
 * the objects up anew at each call, since dialogs are made again as they open.
 */
#include "base/containers/collections.h"
#include "common/skills/sub_unit_memoria_skill_detail.h"
#include "common/status/member_skill.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "core/objects/component_locator.h"
#include "engine/layout/layouts.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/units/passive_skill.h"
#include "stage/effects/emission_switch.h"
#include "tests/support/game_flow.h"
#include "tests/support/sample_battle.h"
#include "tests/support/shared_process.h"
#include "town/battle/battle_layer.h"
#include "town/battle/battle_messages.h"
#include "town/battle/dialogs/avatar_status_dialog.h"
#include "town/battle/dialogs/support_avatar_dialog.h"
#include "town/battle/result/result_effect.h"
#include "town/battle/widgets/avatar_thumbnail.h"
#include "ui/loaders/ui_texture_loader.h"

#include <functional>

namespace Orvel::Battle {
namespace {

/// A battle that is held in its first turn, so that a test can act on one unit's thumbnail itself.
class BattleUnitsFlow : public GameFlow {
public:
    // Row ids of BattleUnitStateData, as SetState takes them. The status dialog lists the two as
    // "Attack Up" under its buffs and "Attack Down" under its debuffs.
    static constexpr int AttackUp = 1;
    static constexpr int AttackDown = 5;

    // The log is edited before it is handed to the battle view, and the thumbnail is looked up
    // after the advance, when the slots exist and the early effects have been played.
    void SetUp() override
    {
        GameFlow::SetUp();
        const auto battle = New<SampleBattle>();
        const auto result = battle->RealtimeBattleResult();
        for (const auto& turn : result->turn_logs) {
            for (const auto& action : turn->action_logs) {
                // An effect at 5,000 ms keeps its time, and one at 5,001 ms moves to 605,001 ms.
                // The 12 seconds played below therefore reach the first and never the second.
                for (const auto& effect : action->effect_logs)
                    effect->effect_start_milliseconds += effect->effect_start_milliseconds > 5'000 ? 600'000 : 0;
            }
        }
        // The battle is lengthened by as much as the late effects moved, so that they still lie
        // within its length.
        result->total_battle_milliseconds += 600'000;

        const auto arguments = New<BattleProperties>();
        arguments->SetBattleResult(battle);
        // Past the early effects; the later ones are ten minutes away, so the units stand still meanwhile.
        game.Open(ViewNames::Battle, arguments).Advance(12);
        // The second slot of the left column, so the battle needs at least two units on that side.
        thumbnail = game.Find("leftAvatarScroll")->GetComponentsInChildren<AvatarThumbnail>().at(1);
        unit = thumbnail->GetAvatar();
        // Blanks the statuses that the start of the battle left on the unit, so that the glows,
        // icons and listed effects come from the test's own SetState calls.
        for (const auto& status : unit->StatusList())
            status->Setup(0, false, {}, {});
    }

    // The status id is the state's row id plus 1000: 1 gives 1001, 5 gives 1005. Setting a state
    // again therefore addresses the same status, and zero turns ends it, as the glow test uses.
    // The closing UpdateStatus brings the change to the thumbnail.
    void SetState(int stateId, int turns)
    {
        unit->SetStatus(1000 + stateId, turns, false, {}, Table<BattleUnitStateData>().FirstOrDefault(stateId));
        thumbnail->UpdateStatus();
    }

    // Finds a component of the thumbnail by its type and its object's name together. The search is
    // made at the call, so a part that is made late must be asked for after it has been made.
    template <class T>
    Handle<T> PartOf(std::string_view name)
    {
        return First(thumbnail->GetComponentsInChildren<T>(),
                     [&](const auto& part) { return part->GetObject()->Name() == name; });
    }

    // Taps where the slot now stands on screen, so the touch has to land on it as a player's
    // would; a dialog lying over the slot would be in the way.
    void TapThumbnail() { game.TapAt(Vector2(thumbnail->GetTransform()->Position())); }

    // The unit is the one that the slot held at SetUp. A test that sets another unit up in the
    // slot leaves this reference on the first.
    Handle<AvatarThumbnail> thumbnail;
    Ref<Avatar> unit;
};

const CasesPerProcess battleUnitsFlowCases("BattleUnitsFlow", 2, "each case opens a battle and plays its first turn");

TEST_F(BattleUnitsFlow, AFallShowsOnlyAfterTheBlowAndARevivalUndoesIt)
{
    const auto fallen = PartOf<CanvasGroup>("deadAnimation");
    // Without such a skill the fall shows through "deadAnimation"; the next test sets the flag to
    // get the other look.
    unit->HasDeadUnitSkill = false;
    unit->SetCurrentHp(0, false);
    thumbnail->UpdateHp(false, false);
    // The hit points are already zero here, yet 0.2 seconds into the blow the fall must still be
    // invisible. It then has 0.6 seconds more to show fully.
    thumbnail->PlayDamageAnimation(true);
    game.Advance(0.2);
    EXPECT_EQ(fallen->Alpha(), 0);
    game.Until([&] { return fallen->Alpha() == 1; }, "the fall", 0.6);

    // As when a skipped battle is shown afresh.
    thumbnail->Setup(unit, false);
    unit->SetCurrentHp(100, true);
    thumbnail->UpdateHp(true, true);
    game.Until([&] { return fallen->Alpha() == 0; }, "the revival", 0.5);

    // An empty gauge with no maximum, the case of zero divided by zero. The bar must be exactly 0:
    // a NaN from the division would not compare equal to it.
    unit->UserInfo->max_sp = unit->CurrentSp = 0;
    thumbnail->UpdateSp();
    EXPECT_EQ(PartOf<Image>("sp")->GetTransform()->Find("bar")->GetComponent<Image>()->FillAmount(), 0);
}

// Her second picture, with its glow and flash, shows only while a skill of hers plays after she has fallen: a third of
// a slot that most battles never show, made when it first does and showing her, and the next unit set up in the slot.
TEST_F(BattleUnitsFlow, TheDeadUnitSkillLookIsMadeWhenItFirstShowsAndFollowsTheSlotsUnit)
{
    // Hidden objects count too, so this number grows when something is made and not when it is
    // merely shown.
    const auto objects = [&] { return Count(thumbnail->GetComponentsInChildren<Transform>(Inactive::Include)); };
    // The qualified name is needed: within this namespace the plain one means the battle's own
    // slot, whereas this is the common picture inside it. Each is told by the path of the texture
    // it loads.
    const auto pictures = [&] {
        return Select(
            thumbnail->GetComponentsInChildren<Orvel::AvatarThumbnail>(Inactive::Include), [](const auto& each) {
                // The template keyword is required because the type of each is not known until the
                // lambda is instantiated.
                return each->template GetComponentInChildren<UITextureLoader>(Inactive::Include)->CurrentCallPath();
            });
    };
    const int unseen = objects();
    EXPECT_EQ(pictures().size(), 1u);
    // A ceiling on the bare slot, so that a look made too early fails here and not only in the
    // comparison further down.
    EXPECT_LT(unseen, 70);

    unit->HasDeadUnitSkill = true;
    unit->SetCurrentHp(0, false);
    thumbnail->UpdateHp(true, true);
    thumbnail->PlayDeadUnitSkillStartEffect();
    // Looked up after the start effect, which is what makes the look.
    const auto look = PartOf<CanvasGroup>("deadUnitSkillAnimation");
    game.Until([&] { return look->Alpha() == 1; }, "her look", 0.5);
    const int shown = objects();
    EXPECT_GT(shown, unseen + 20);
    ASSERT_EQ(pictures().size(), 2u);
    EXPECT_EQ(pictures()[1], pictures()[0]);
    thumbnail->PlayDeadUnitSkillEffect();
    game.Advance(0.1);
    // Asked a tenth of a second in, while the flash still runs.
    EXPECT_TRUE(PartOf<TweenAnimation>("deadUnitSkillOverlayAnimation")->IsPlaying()) << "the flash of a use";
    EXPECT_EQ(objects(), shown) << "made once";

    // Another unit in the slot: the look is hidden and shows her when it next plays.
    const auto other = First(game.Find("rightAvatarScroll")->GetComponentsInChildren<AvatarThumbnail>())->GetAvatar();
    thumbnail->Setup(other, false);
    // The handle was taken before the slot changed hands, so this shows that the same look is
    // hidden and kept, not replaced.
    EXPECT_EQ(look->Alpha(), 0);
    ASSERT_EQ(pictures().size(), 2u);
    EXPECT_EQ(pictures()[1], pictures()[0]);
    // Without this, two empty paths would satisfy the comparison above.
    EXPECT_NE(pictures()[0], "");
}

TEST_F(BattleUnitsFlow, GlowsTakeTurnsAndIconsArePaged)
{
    // The pair is read as buff first, debuff second, so one comparison shows both that one glow is
    // on and that the other is off.
    const auto glows = [&] {
        return std::pair(PartOf<EmissionSwitch>("buffEffect")->IsEnabled(),
                         PartOf<EmissionSwitch>("debuffEffect")->IsEnabled());
    };
    const auto icons = [&] {
        return Count(
            thumbnail->GetComponentInChildren<AvatarStatusThumbnailList>()->GetComponentsInChildren<UITextureLoader>());
    };
    // The log stays open over the whole test: it is in the picture, and the back key at the end
    // has it to close.
    game.Tap("logOpenButton");
    // States 1 to 4 are buffs and 5 a debuff, which makes a page of four icons and a page of one.
    for (const int state : {1, 2, 3, 4, AttackDown})
        SetState(state, 2);
    game.Advance(1);
    EXPECT_EQ(glows(), std::pair(true, false));
    EXPECT_EQ(icons(), 4);
    SavePicture("BattleMessageLog");
    // The change of page falls between 1 and 3.2 seconds after the states were set, and the glow
    // changes along with the icons.
    game.Advance(2.2);
    EXPECT_EQ(glows(), std::pair(false, true));
    EXPECT_EQ(icons(), 1);

    // Zero turns ends the debuff. After a wait longer than the one that brought its page up, the
    // buffs are showing, glow and icons together.
    SetState(AttackDown, 0);
    game.Advance(3.5);
    EXPECT_EQ(glows(), std::pair(true, false));
    EXPECT_EQ(icons(), 4);

    // The back key takes the log first and leaves the battle as the top view.
    EXPECT_FALSE(game.Back().FindOrNull("detailLogList"));
    EXPECT_EQ(game.TopView(), ViewNames::Battle);
}

TEST_F(BattleUnitsFlow, TheStatusDialogFollowsTheUnitAndKeepsOnlyAnAppliedFilter)
{
    // Looks inside the tab alone and compares the whole text, so the same words elsewhere on
    // screen do not count.
    const auto lists = [&](std::string_view name) {
        return AnyEquals(game.Find("statusTab")->GetComponentsInChildren<Text>(), &Text::GetText, name);
    };
    // One state is set before the dialog opens and the other after, so the list must both read the
    // unit at opening and follow it afterwards.
    SetState(AttackUp, 2);
    TapThumbnail();
    SetState(AttackDown, 3);
    unit->SetCurrentHp(1234, false);
    thumbnail->UpdateHp(false, false);
    // The slash ends the current figure, so the match does not depend on the unit's maximum.
    game.Until([&] { return game.Shows("1,234/"); }, "the new figure", 0.5);
    EXPECT_TRUE(lists("Attack Up") && lists("Attack Down"));
    SavePicture("BattleStatusDialog");

    // The count of matches is shown while the filter is still being chosen; the list itself is
    // narrowed by Apply.
    game.Tap("filterButton").Tap("Debuffs");
    EXPECT_TRUE(game.Shows("Showing 1 of"));
    SavePicture("BattleStatusFilter");
    game.Tap("Apply");
    EXPECT_TRUE(!lists("Attack Up") && lists("Attack Down"));

    // Buffs is chosen but not applied, and the back key closes the filter and the dialog together.
    // Had the choice been kept, "Attack Up" would be listed on reopening.
    game.Tap("filterButton").Tap("Buffs").Back();
    EXPECT_FALSE(game.FindOrNull("avatarStatusDialog"));
    TapThumbnail();
    EXPECT_FALSE(lists("Attack Up"));

    // The debuff set after the fall would pass the filter still in force, so its absence is due to
    // the unit being down.
    unit->SetCurrentHp(0, false);
    Broker::Publish(AvatarUpdateAlive{unit->Uuid()});
    SetState(AttackDown, 2);
    EXPECT_TRUE(game.Step().Shows("No effects to show.") && !lists("Attack Down"));
}

TEST_F(BattleUnitsFlow, TheSkillTabTellsWhenAPassiveSkillStarts)
{
    // Finds a passive skill that has a battle part, judged by the same model that the unit is then
    // given.
    const auto hasSkill = [](const PassiveSkillAvatarData& row) {
        return BeforePassiveSkillDetailModel(row.AvatarId, row.Breakthrough).HasBattleSkill();
    };
    const auto passive = Table<PassiveSkillAvatarData>().FirstWhere(hasSkill);
    unit->BeforePassiveSkillDetailModel = New<BeforePassiveSkillDetailModel>(passive->AvatarId, passive->Breakthrough);
    // From an active memoria skill the tables lead to its group and on to the memoria that owns
    // it, so that the unit carries a memoria to which the listed skill id belongs.
    const auto extra = Table<SubUnitMemoriaSkillData>().FirstWhere(&SubUnitMemoriaSkillData::SkillType,
                                                                   SubUnitMemoriaSkillType::active);
    unit->SubUnitMemoria = Table<SubUnitMemoriaData>().FirstOrDefault(
        Table<SubUnitMemoriaSkillGroupData>().FirstOrDefault(extra->SkillGroupId)->SubUnitMemoriaId);
    unit->UserInfo->battle_skills.at(0)->additional_skill_ids = {extra->SkillId, 999'999};
    TapThumbnail();
    game.Tap("Skills");
    EXPECT_TRUE(game.Wheel("skillTab", -10).Shows(*extra->Description()));
    SavePicture("BattleSkillTab");

    using enum Avatar::BeforeActionSkillStates;
    // Turns mean different things by state: in Invoke, 3 is a countdown and 0 means no end before
    // the live's, while in End 0 is simply finished. The dialog stays open throughout, so each
    // text must arrive through UpdateStatus.
    for (const auto& [state, turns, text] : {std::tuple{PreInvoke, 2, "Turns until it starts: 2"},
                                             {Invoke, 3, "Turns left: 3"},
                                             {Invoke, 0, "Until the live ends"},
                                             {End, 0, "Finished"}}) {
        unit->SetBeforeActionSkillState(state, turns);
        thumbnail->UpdateStatus();
        EXPECT_EQ(game.TextOf("timeValue"), text);
    }
}

TEST_F(BattleUnitsFlow, TheSkillTabMakesOnlyTheRowsItHasListed)
{
    // Closes a dialog left open before tapping the slot, as it would lie over it. Reopening also
    // matters in itself: the rows are made from the unit's lists as they stand at that moment.
    const auto open = [&](const Handle<AvatarThumbnail>& slot) {
        if (game.FindOrNull("avatarStatusDialog"))
            game.Tap("statusFrame.backButton");
        game.TapAt(Vector2(slot->GetTransform()->Position())).Tap("Skills");
        return game.Find("skillTab");
    };
    const auto rows = [&] {
        return game.Find("skillTab")->GetComponentsInChildren<MemberSkillCell>(Inactive::Include);
    };
    const auto details = [&] {
        return game.Find("skillTab")->GetComponentsInChildren<SubUnitMemoriaSkillDetail>(Inactive::Include);
    };
    // Set against the plain count of the same list, this separates rows that are visible from rows
    // that exist but are hidden.
    const auto shown = [](const auto& slots) {
        return Count(Where(slots, [](const auto& slot) { return slot->IsActiveInHierarchy(); }));
    };
    const auto paddingTop = [](const Handle<MemberSkillCell>& row) {
        return row->GetTransform()
            ->Find("skillObject/targetObject")
            ->GetObject()
            ->GetComponent<LayoutGroup>()
            ->GetPadding()
            .top;
    };
    const auto extra = Table<SubUnitMemoriaSkillData>().FirstWhere(&SubUnitMemoriaSkillData::SkillType,
                                                                   SubUnitMemoriaSkillType::active);
    unit->SubUnitMemoria = Table<SubUnitMemoriaData>().FirstOrDefault(
        Table<SubUnitMemoriaSkillGroupData>().FirstOrDefault(extra->SkillGroupId)->SubUnitMemoriaId);
    // A copy of the entry, which stays valid while the unit's list is replaced and refilled from
    // it below.
    const auto battleSkill = unit->BattleSkills.at(0);
    unit->BattleSkills = {battleSkill};
    unit->UserInfo->battle_skills.at(0)->additional_skill_ids = {};

    // A row and a memoria detail from the start, whatever the units bring.
    open(thumbnail);
    EXPECT_EQ(Count(rows()), 1);
    EXPECT_EQ(shown(rows()), 1);
    EXPECT_EQ(Count(details()), 1);
    // The one memoria detail exists but is hidden, since the unit has no additional skill yet.
    EXPECT_EQ(shown(details()), 0);

    // More skills: the rows are made beside the first, above the memoria skills, and each is tagged in order.
    unit->BattleSkills.assign(5, battleSkill);
    unit->UserInfo->battle_skills.at(0)->additional_skill_ids = {extra->SkillId, extra->SkillId, extra->SkillId};
    open(thumbnail);
    ASSERT_EQ(Count(rows()), 5);
    EXPECT_EQ(shown(rows()), 5);
    EXPECT_EQ(shown(details()), 3);
    EXPECT_EQ(Count(details()), 3);
    // The details' parent is compared because it is what stands beside the rows; the details are
    // one level deeper.
    const int memoriaPlace = First(details())->GetTransform()->Parent()->SiblingIndex();
    for (int i = 0; i < 5; ++i) {
        // Row i must lie exactly i places after the first, so nothing may come between them. The
        // tags count from one: row 0 reads "Active skill 1".
        EXPECT_EQ(rows()[i]->GetTransform()->SiblingIndex(), rows()[0]->GetTransform()->SiblingIndex() + i);
        EXPECT_LT(rows()[i]->GetTransform()->SiblingIndex(), memoriaPlace);
        EXPECT_TRUE(AnyEquals(rows()[i]->GetComponentsInChildren<Text>(), &Text::GetText,
                              fmt::format("Active skill {}", i + 1)));
    }
    SavePicture("BattleSkillTabOfSeveral");

    // Fewer: the dialog, made again as it opens, makes only what it lists.
    unit->BattleSkills.resize(2);
    unit->UserInfo->battle_skills.at(0)->additional_skill_ids = {extra->SkillId};
    open(thumbnail);
    EXPECT_EQ(Count(rows()), 2);
    EXPECT_EQ(shown(rows()), 2);
    EXPECT_EQ(Count(details()), 1);
    EXPECT_EQ(shown(details()), 1);

    // The main unit's rows have no tag, and those made from a row that showed one lie as the first does without it.
    const auto slots = game.Find("leftAvatarScroll")->GetComponentsInChildren<AvatarThumbnail>();
    const auto main = First(slots, [](const auto& slot) { return slot->GetAvatar()->IsMainUnit; });
    const auto mainSkill = main->GetAvatar()->BattleSkills.at(0);
    main->GetAvatar()->BattleSkills.assign(7, mainSkill);
    open(main);
    ASSERT_EQ(shown(rows()), 7);
    EXPECT_EQ(Count(rows()), 7);
    // The first row is held below the padding of a tagged row, and each of the seven is then held
    // to the first, so a copy that kept the tag's space would be caught.
    EXPECT_LT(paddingTop(First(rows())), MemberSkillCell::ActiveSkillPaddingTop);
    for (const auto& row : rows())
        EXPECT_EQ(paddingTop(row), paddingTop(First(rows())));
}

TEST_F(BattleUnitsFlow, ASupportMemberWhoStepsForwardLeavesTheList)
{
    game.Tap("supportPlayerButton");
    EXPECT_TRUE(game.Shows("Waiting in the wings: 1"));
    SavePicture("BattleSupportDialog");

    // Changes the units' data alone; the open dialog still has its old count until something makes
    // it look again.
    for (const auto& avatar : ComponentLocator::GetOrNull<BattleLayer>()->Context().Avatars())
        avatar->FieldType = Constants::FieldType::Forward;
    // No skill points have changed. The call serves as an ordinary update of the replay, after
    // which the open dialog must have counted anew.
    thumbnail->UpdateSp();
    EXPECT_TRUE(game.Shows("Nobody is waiting."));
    EXPECT_FALSE(game.Tap("supportFrame.backButton").FindOrNull("supportAvatarDialog"));
}

/// What opens over the replay is no view, so the every-view list does not reach it: each goes by the back key and by
/// its own close control, and leaves the replay standing, or what it opened from where that is so.
TEST_F(BattleUnitsFlow, WhatOpensOverTheReplayGoesByTheBackKeyAndByItsCloseControl)
{
    // One row of the table below. Both openings of a row start from the bare replay, so open has
    // to take every step from there, as the filter's does by opening the status first.
    struct Over {
        std::string_view shown;
        std::function<void()> open;
        std::string_view close;
        /// What the close control leaves over the replay; the back key leaves nothing, since a filter that the back
        /// key closes closes the status that it narrows with it.
        std::string_view closeLeaves = {};
    };
    const Over overs[] = {
        {"avatarStatusDialog", [&] { TapThumbnail(); }, "statusFrame.backButton"},
        {"filterDialog",
         [&] {
             TapThumbnail();
             game.Tap("filterButton");
         },
         "filterFrame.backButton", "avatarStatusDialog"},
        {"supportAvatarDialog", [&] { game.Tap("supportPlayerButton"); }, "supportFrame.backButton"},
        {"detailLogList", [&] { game.Tap("logOpenButton"); }, "logCloseButton"},
    };
    // Looks for all four names, not just the current one, so a status dialog left lying under a
    // closed filter is noticed.
    const auto anyShown = [&] {
        return Any(overs, [&](const Over& over) { return static_cast<bool>(game.FindOrNull(over.shown)); });
    };
    for (const Over& over : overs) {
        SCOPED_TRACE(over.shown);
        over.open();
        ASSERT_TRUE(game.FindOrNull(over.shown));
        game.Back().Advance(1);
        EXPECT_FALSE(anyShown()) << "the back key";

        over.open();
        game.Tap(over.close).Advance(1);
        EXPECT_FALSE(game.FindOrNull(over.shown)) << over.close;
        // For the filter, its own button leaves the status dialog, which must be closed here so
        // that the next row starts from the bare replay.
        if (!over.closeLeaves.empty()) {
            EXPECT_TRUE(game.FindOrNull(over.closeLeaves));
            game.Back().Advance(1);
        }
        EXPECT_FALSE(anyShown());
        EXPECT_EQ(game.TopView(), ViewNames::Battle);
    }
}

TEST_F(BattleUnitsFlow, EachColumnMakesTheSlotsOfItsSideAndAMadeSlotOpensItsUnit)
{
    const auto& context = ComponentLocator::GetOrNull<BattleLayer>()->Context();
    // Counts the units of one side that are not in reserve, which is how many slots its column
    // should have.
    const auto onField = [&](bool isPlayer) {
        return Count(Where(context.Avatars(), [&](const Ref<Avatar>& avatar) {
            return avatar->IsPlayer == isPlayer && avatar->FieldType != Constants::FieldType::Reserve;
        }));
    };
    // Hidden slots are included in the count, so a spare one kept for later would fail as surely
    // as a missing one.
    for (const auto& [column, isPlayer] : {std::pair{"leftAvatarScroll", true}, {"rightAvatarScroll", false}}) {
        const auto slots = game.Find(column)->GetComponentsInChildren<AvatarThumbnail>(Inactive::Include);
        EXPECT_EQ(Count(slots), onField(isPlayer)) << column;
        EXPECT_TRUE(All(slots, [](const auto& slot) { return slot->IsActiveInHierarchy() && slot->GetAvatar(); }));
    }
    // The thumbnail is the column's second, made from its first.
    TapThumbnail();
    EXPECT_TRUE(game.FindOrNull("avatarStatusDialog"));
}

// Some 430 and 340 objects that most battles never show: each is made as it opens and goes as it closes.
TEST_F(BattleUnitsFlow, ItsDialogsAreMadeAsTheyOpenAndGoAsTheyClose)
{
    const auto layer = game.Find("BattleLayer");
    const auto objects = [&] { return Count(layer->GetComponentsInChildren<Transform>(Inactive::Include)); };
    const auto made = [&] {
        return std::pair{Count(layer->GetComponentsInChildren<AvatarStatusDialog>(Inactive::Include)),
                         Count(layer->GetComponentsInChildren<SupportAvatarDialog>(Inactive::Include))};
    };
    EXPECT_EQ(made(), std::pair(0, 0));
    const int field = objects();
    // Noted before a dialog has been opened and compared at the end, to show that opening and
    // closing them leaves no layout template held.
    const int templates = Layouts::Held().templates;

    TapThumbnail();
    EXPECT_TRUE(game.Shows("Member status") && game.Shows(unit->Name()));
    EXPECT_EQ(made(), std::pair(1, 0));
    EXPECT_GT(objects(), field + 300);
    game.Back();
    EXPECT_FALSE(game.FindOrNull("avatarStatusDialog"));
    // The dialog can no longer be found right after the back key, but its objects are counted once
    // the game has settled, when they must be gone to the last one.
    game.Settle();
    EXPECT_EQ(made(), std::pair(0, 0)) << "closed by the back key";
    EXPECT_EQ(objects(), field);

    game.Tap("supportPlayerButton");
    EXPECT_TRUE(game.Shows("Waiting in the wings: 1"));
    EXPECT_EQ(made(), std::pair(0, 1));
    EXPECT_GT(objects(), field + 200);
    game.Tap("supportFrame.backButton").Settle();
    EXPECT_EQ(made(), std::pair(0, 0)) << "closed by its own button";
    EXPECT_EQ(objects(), field);

    // Made again, it shows the unit as the replay has left her, and follows her figures.
    unit->SetCurrentHp(1234, false);
    // The hit points were set without telling the thumbnail, so the figure shows that the dialog
    // reads the unit as it opens. The next change goes through UpdateHp, as an open dialog needs.
    TapThumbnail();
    EXPECT_TRUE(game.Shows("1,234/"));
    unit->SetCurrentHp(1001, false);
    thumbnail->UpdateHp(false, false);
    game.Until([&] { return game.Shows("1,001/"); }, "the new figure", 0.5);
    game.Tap("statusFrame.backButton").Settle();
    EXPECT_EQ(made(), std::pair(0, 0));
    EXPECT_EQ(objects(), field);
    // Nothing of them outlives the battle's layer.
    EXPECT_EQ(Layouts::Held().templates, templates);
}

// Its outcome is in the log from the start: of the four results, with their figures, confetti and texts, three would be
// kept hidden for the whole battle.
TEST_F(BattleUnitsFlow, OfItsResultsItKeepsOnlyTheOneThatItWillShow)
{
    // Inactive ones are included because the result is hidden while the battle runs.
    const auto results = game.Find("BattleLayer")->GetComponentsInChildren<ResultEffectBase>(Inactive::Include);
    ASSERT_EQ(Count(results), 1);
    const bool isWin = ComponentLocator::GetOrNull<BattleLayer>()->Context().IsWin();
    // The expected name follows the battle's own outcome, so the test holds whether the sample is
    // won or lost.
    EXPECT_EQ(results.at(0)->GetObject()->Name(), isWin ? "successEffect" : "failedTipsEffect");
}

TEST_F(BattleUnitsFlow, TheSupportListMakesOnlyTheThumbnailsItHasListed)
{
    const auto open = [&] {
        game.Tap("supportPlayerButton");
        return game.Find<SupportAvatarDialog>("supportAvatarDialog");
    };
    // Reassigned when the dialog is opened again. The lambdas below hold it by reference and so
    // look into the current dialog, not the closed one.
    Handle<SupportAvatarDialog> dialog = open();
    ASSERT_TRUE(game.Shows("Waiting in the wings: 1"));
    const auto thumbnails = [&] { return dialog->GetComponentsInChildren<AvatarThumbnailName>(Inactive::Include); };
    const auto shown = [&] {
        return Count(Where(thumbnails(), [](const auto& thumbnail) { return thumbnail->IsActiveInHierarchy(); }));
    };
    // A page for each owner that it can list, with one thumbnail each until more are listed.
    EXPECT_EQ(Count(thumbnails()), 6);
    EXPECT_EQ(shown(), 1);
    game.Tap("supportFrame.backButton");

    const AvatarList waiting = Where(ComponentLocator::GetOrNull<BattleLayer>()->Context().Avatars(),
                                     [](const Ref<Avatar>& avatar) { return avatar->IsPlayer; });
    // At least three, so that listing two of them later is really fewer.
    ASSERT_GE(Count(waiting), 3);
    for (const Ref<Avatar>& avatar : waiting)
        avatar->FieldType = Constants::FieldType::Reserve;
    dialog = open();
    dialog->Open(waiting);
    game.Advance(1);
    EXPECT_TRUE(game.Shows(fmt::format("Waiting in the wings: {}", Count(waiting))));
    EXPECT_EQ(shown(), Count(waiting));
    // The first unit takes the thumbnail that her page already has, and each further one needs a
    // new one: with three waiting, 6 + 3 - 1 = 8.
    EXPECT_EQ(Count(thumbnails()), 6 + Count(waiting) - 1);
    SavePicture("BattleSupportDialogOfSeveral");

    // Fewer in the same dialog: those made are kept, hidden.
    dialog->Open(Take(waiting, 2));
    game.Advance(1);
    EXPECT_TRUE(game.Shows("Waiting in the wings: 2"));
    EXPECT_EQ(shown(), 2);
    // The number made does not fall with the shorter list: with three waiting before, 8 remain, of
    // which 2 are shown and 6 hidden.
    EXPECT_EQ(Count(thumbnails()), 6 + Count(waiting) - 1);
    game.Tap("supportFrame.backButton");
}

} // namespace
} // namespace Orvel::Battle

#include "base/json/json.h"
#include "engine/input/screen.h"
#include "engine/ui/graphics/hit_test.h"
#include "network/apis/units/unit_growth.h"
#include "tests/support/every_view.h"
#include "town/member/awakening/awakening_properties.h"
#include "town/member/lesson/lesson_properties.h"

namespace Orvel {
namespace {

/// What the stand-in deals at first, one seed for each of the three lesson stones.
std::vector<Ref<UnitLessonSeed>> FirstSeeds(StandIn::ApiServer& server)
{
    std::vector<Ref<UnitLessonSeed>> seeds;
    const JsonValue tables = server.Document("shared/units/lesson");
    for (const JsonValue& dealt : tables["seeds"].Items()) {
        const auto seed = New<UnitLessonSeed>();
        seed->item_id = dealt["item_id"].Int();
        for (const JsonValue& word : dealt["seed"].Items())
            seed->seed.push_back(static_cast<uint32_t>(word.Long()));
        seeds.push_back(seed);
    }
    return seeds;
}

Ref<TownMemberLessonDialogProperties> LessonsOf(StandIn::ApiServer& server, int unitId)
{
    const auto lessons = New<TownMemberLessonDialogProperties>();
    lessons->SetSubUnitId(unitId);
    lessons->SetLessonSeeds(FirstSeeds(server));
    return lessons;
}

Ref<TownMemberAwakeningProperties> Awakening(int max, int count, int skillId, bool isActive)
{
    const auto awakening = New<TownMemberAwakeningProperties>();
    awakening->SetMaxBreakthroughCount(max);
    awakening->SetBreakthroughCount(count);
    awakening->SetSkillId(skillId);
    awakening->SetIsActiveSkill(isActive);
    return awakening;
}

// Aoi, with three stones to spend.
TEST_F(EveryView, TownMemberLessonDialog)
{
    Check(ViewNames::TownMemberLessonDialog, LessonsOf(server, 201));
    EXPECT_TRUE(server.Requests("/api/unit/lesson/execution").empty()) << "nothing was used";
}

// Sakura at the star cap of her first breakthrough, which she can pay for and which opens her second active skill.
TEST_F(EveryView, TownMemberLessonDialogBreakthrough)
{
    Check(ViewNames::TownMemberLessonDialog, LessonsOf(server, 203));
}

// Koharu at the top of her last breakthrough: her rates stand alone, with no next star to lead to.
TEST_F(EveryView, TownMemberLessonDialogMaxBreakthrough)
{
    game.Open(ViewNames::TownMemberLessonDialog, LessonsOf(server, 211));
    Look(ViewNames::TownMemberLessonDialog);
    EXPECT_TRUE(game.FindOrNull("currentText"));
    EXPECT_FALSE(game.FindOrNull("nextArrow"));
    EXPECT_FALSE(game.Shows("Next star"));
    Leave();
}

TEST_F(EveryView, TownMemberLessonBatchConfirmDialog)
{
    const auto question = New<LessonBatchConfirmProperties>();
    question->IsOneLevelUp = true;
    question->PriorityLessonStoneName = "Lesson Memo";
    Check(ViewNames::TownMemberLessonBatchConfirmDialog, question);
}

// Sakura's first breakthrough of two, with the active skill it opens.
TEST_F(EveryView, TownMemberAwakening)
{
    Check(ViewNames::TownMemberAwakening, Awakening(2, 1, 312, true), "closeButton");
}

TEST_F(EveryView, TownMemberAwakeningPassiveSkill)
{
    Check(ViewNames::TownMemberAwakening, Awakening(4, 2, 7, false), "closeButton");
}

// A breakthrough that opens no skill: the card closes up under its markers, with no blank where a skill would stand.
TEST_F(EveryView, TownMemberAwakeningNoSkill)
{
    game.Open(ViewNames::TownMemberAwakening, Awakening(5, 4, 0, false));
    Look(ViewNames::TownMemberAwakening);
    const Rect markers = ScreenRect(*game.Find("breakthroughCountEffects")->GetRectTransform());
    const Rect close = ScreenRect(*game.Find("closeButton")->GetRectTransform());
    EXPECT_LT(markers.Min().y - close.Max().y, 0.05f * Screen::Size().y);
    Leave("closeButton");
}

} // namespace
} // namespace Orvel

#include "engine/ui/graphics/hit_test.h"
#include "network/api_request_task.h"
#include "network/apis/units/backstage.h"
#include "network/entities/units/backstage_entity.h"
#include "network/entity_repository.h"
#include "tests/support/every_view.h"
#include "tests/support/flower_stands.h"
#include "town/backstage/backstage_properties.h"
#include "town/backstage/backstage_widgets.h"

namespace Orvel::Backstage {
namespace {

/// The backstage as a visit leaves it, with the sample's gains told.
void Visit(auto& game)
{
    game.StartInTown();
    QueueRequest(BackstageRequest());
    game.Settle();
}

/// The same, with the report of those gains already seen, so that the screen opens on itself.
void VisitAfterTheReport(auto& game)
{
    Visit(game);
    EntityRepository::Get<BackstageEntity>()->ReviewUpdatedUnits();
}

TEST_F(EveryView, TownBackstageTop)
{
    VisitAfterTheReport(game);
    game.Open(ViewNames::TownBackstageTop);
    Look(ViewNames::TownBackstageTop);
    Leave("closeButton");
}

// A new guild's stands have opened two slots of five: each closed slot's lock stands inside its card, clear of the
// next card's, where a lock as wide as its text ran across the card's edges.
TEST_F(EveryView, TownBackstageTopWithThreeSlotsClosed)
{
    constexpr int SampleGuild = 1;
    EditFlowerStands(server, SampleGuild, [](JsonValue& stands) { stands.At(0)["exp"] = 0; });
    VisitAfterTheReport(game);
    game.Open(ViewNames::TownBackstageTop);
    for (const char* slot : {"slot3", "slot4", "slot5"}) {
        SCOPED_TRACE(slot);
        const Handle<EngineObject> lock = game.Find(fmt::format("{}.commonLock", slot));
        ASSERT_TRUE(lock->IsActiveInHierarchy());
        const auto card = ScreenRect(*game.Find(slot)->GetRectTransform());
        const auto chip = ScreenRect(*lock->GetRectTransform());
        EXPECT_GE(chip.Min().x - card.Min().x, 8);
        EXPECT_GE(card.Max().x - chip.Max().x, 8);
    }
    EXPECT_EQ(game.TextOf("slot3.unlockTargetText"), "Opens at\nWelcome Stand Lv. 2");
    Look(ViewNames::TownBackstageTop);
    Leave("closeButton");
}

TEST_F(EveryView, TownBackstageManagementDialog)
{
    Visit(game);
    Check(ViewNames::TownBackstageManagementDialog);
}

TEST_F(EveryView, TownBackstageManagementDialogBuyTab)
{
    Visit(game);
    // The lunches of both pages stand clear of the dialog's Close below them, with room between, where their cards
    // ran down onto its top.
    const auto expectClearOfClose = [&](std::string_view page) {
        const float top = ScreenRect(*game.Find("backButton")->GetRectTransform()).Max().y;
        for (const auto& lunch : game.Find(page)->GetComponentsInChildren<BackstageManagementBoxLunch>())
            EXPECT_GE(ScreenRect(*lunch->GetRectTransform()).Min().y - top, 12) << page;
    };
    game.Open(ViewNames::TownBackstageManagementDialog);
    expectClearOfClose("useTab");
    game.Tap("Buy");
    expectClearOfClose("buyTab");
    SavePicture("TownBackstageManagementDialogBuyTab");
    // The purchase stands over the dialog's blurred picture with its own wallet bar alone.
    game.Tap("Sandwich Pack").UntilView(ViewNames::TownBackstageBuyConfirmDialog);
    SavePicture("TownBackstageBuyConfirmDialogOverTheFeeding");
    Leave();
    Leave();
}

TEST_F(EveryView, TownBackstageOverflowConfirmDialog)
{
    Visit(game);
    const auto confirm = New<TownBackstageOverflowConfirmProperties>();
    confirm->SetBoxLunchId(2);
    Check(ViewNames::TownBackstageOverflowConfirmDialog, confirm);
}

TEST_F(EveryView, TownBackstageParameterSelectDialog)
{
    Visit(game);
    const auto choice = New<TownBackstageParameterSelectProperties>();
    choice->SetSlotIndex(1);
    choice->SetParameterType(ToInt(UnitParameterType::agility));
    Check(ViewNames::TownBackstageParameterSelectDialog, choice);
}

TEST_F(EveryView, TownBackstageStatusUpDialog)
{
    Visit(game);
    Check(ViewNames::TownBackstageStatusUpDialog, {}, "closeButton");
}

TEST_F(EveryView, TownBackstageStatusUpDialogLeftByTheBackKey)
{
    Visit(game);
    game.Open(ViewNames::TownBackstageStatusUpDialog).UntilView(ViewNames::TownBackstageStatusUpDialog);
    Leave();
}

TEST_F(EveryView, TownBackstageBulkUseDialog)
{
    Visit(game);
    Check(ViewNames::TownBackstageBulkUseDialog);
}

TEST_F(EveryView, TownBackstageBuyConfirmDialog)
{
    Visit(game);
    const auto buy = New<TownBackstageBuyConfirmProperties>();
    buy->SetBoxLunchId(2);
    Check(ViewNames::TownBackstageBuyConfirmDialog, buy);
}

} // namespace
} // namespace Orvel::Backstage

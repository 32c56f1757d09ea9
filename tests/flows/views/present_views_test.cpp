#include "base/json/json.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownPresentDialog)
{
    Check(ViewNames::TownPresentDialog);
}

/// With nothing that has a deadline, it opens on the tab without.
TEST_F(EveryView, TownPresentDialogNoDeadline)
{
    server.EditDocument("shared/presents/has_deadline", [](JsonValue& box) { box["presents"] = JsonValue::Array{}; });
    Check(ViewNames::TownPresentDialog);
}

TEST_F(EveryView, TownPresentHistoryDialog)
{
    Check(ViewNames::TownPresentHistoryDialog);
}

TEST_F(EveryView, TownPresentHistoryDialogEmpty)
{
    server.EditDocument("/api/present/history", [](JsonValue& history) { history["presents"] = JsonValue::Array{}; });
    Check(ViewNames::TownPresentHistoryDialog);
}

} // namespace
} // namespace Orvel

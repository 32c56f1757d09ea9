/*
 * Checks the all-unit deck editor for the GvG deck type, editable, with its comment given as a
 * localization key rather than as finished text.
 */
#include "common/dialogs/members/member_dialog_properties.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, CommonAllUnitDeckEdit)
{
    const auto arguments = New<AllUnitDeckEditProperties>();
    arguments->SetAllUnitDeckType(AllUnitDeckType::gvg);
    arguments->SetIsEditableDeck(true);
    arguments->SetCommentLocalizationKey("CommonAllUnitDeckEditLayer-GvgComment");
    Check(ViewNames::CommonAllUnitDeckEdit, arguments);
}

} // namespace
} // namespace Orvel

#include "common/arguments/memoria_edit_properties.h"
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

TEST_F(EveryView, CommonAllUnitDeckEditWhenFixed)
{
    const auto arguments = New<AllUnitDeckEditProperties>();
    arguments->SetAllUnitDeckType(AllUnitDeckType::encore_event);
    arguments->SetCommentLocalizationKey("CommonAllUnitDeckEditLayer-EncoreEventPlaying");
    game.Open(ViewNames::CommonAllUnitDeckEdit, arguments);
    Look(ViewNames::CommonAllUnitDeckEdit);
    EXPECT_FALSE(game.Shows("Edit"));

    game.Tap("subUnitMemoriaEditButton");
    const auto opened = ViewDirector::Current().TopView()->Properties.As<SubUnitMemoriaEditProperties>();
    EXPECT_EQ(opened->EditDeckType(), EditDeckType::NotEditable);
    Leave();
    Leave();
}

} // namespace
} // namespace Orvel

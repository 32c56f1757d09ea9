/*
 * Decodes the bundled Sequences.json and looks up each name it uses in the master data, so that a
 * sequence pointing at a missing row fails here and not when its step runs. Both the sequence's
 * own type and the types inside its events are looked up.
 */
#include "base/io/files.h"
#include "masterdata/table.h"
#include "tests/support/api_test.h"
#include "tutorial/sequence/events/tutorial_events.h"

namespace Orvel {
namespace {

using SampleSequences = ApiTest;

/// Whether the master data has a row of that type, as the step will look it up.
template <class Row, class Kind, class Type>
bool HasRow(Type Row::* column, const Ref<BaseEvent>& event, Type Kind::* parameter)
{
    // An event of another kind passes. Each event can therefore go through all three checks below,
    // and only the one for its own kind looks at a table.
    const auto kind = event.As<Kind>();
    return !kind || Table<Row>().FirstWhere(column, (*kind).*parameter);
}

TEST_F(SampleSequences, NameOnlyWhatTheMasterDataHas)
{
    const auto list =
        TutorialSequenceList::Decode(ReadFile(SourceDirectory() / "assets/bundles/Tutorial/Sequences.json"));
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(list->models.empty());
    for (const Ref<TutorialSequence>& sequence : list->models) {
        const std::string type = ToString(sequence->tutorialType);
        EXPECT_TRUE(Table<TutorialAfterSignupData>().FirstWhere(&TutorialAfterSignupData::AfterSignupType,
                                                                sequence->tutorialType))
            << type;
        for (const Ref<BaseEvent>& event : sequence->Events()) {
            using namespace SequenceKinds;
            EXPECT_TRUE(HasRow(&TutorialDialogData::DialogType, event, &TextDialog::dialogType)) << type;
            EXPECT_TRUE(HasRow(&TutorialTipsData::TipsType, event, &TipsDialog::tipsType)) << type;
            EXPECT_TRUE(HasRow(&TutorialMessageData::MessageType, event, &MessageWindow::messageType)) << type;
        }
    }
}

} // namespace
} // namespace Orvel

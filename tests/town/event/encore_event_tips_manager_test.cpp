/*
 * Checks when the encore event's tips open and how the sets already read are kept in the stored
 * settings. Each test seeds the stored JSON, builds the manager from markup, asks for a tips type
 * and takes the properties of the dialog that opened. Those properties outlive the dialog, so
 * reaching the last page can be reported through them after it has closed.
 */
#include "common/dialogs/tips/tips_properties.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/events/encore_event.h"
#include "tests/support/expected_errors.h"
#include "tests/support/view_test.h"
#include "town/event/encore/encore_event_tips_manager.h"
#include "view/view.h"
#include "view/view_names.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EncoreTips : public ViewTest {
protected:
    EncoreTips() { Open(ViewNames::TemplateView); }
    // The environment is shared by the whole process, so the flag swapped out by the member
    // initialiser is put back.
    ~EncoreTips() override { Environment::Current.Initialized = wasInitialized; }

    // The key is the world's.
    const bool wasInitialized = std::exchange(Environment::Current.Initialized, true);

    Handle<EncoreEventTipsManager> Manager(std::string_view stored)
    {
        // Stored before the node is created, so the manager finds this text whenever it first
        // reads it.
        StoredSettings::SetString(StoredSettingsKeys::EncoreEventTipsData(), stored);
        return Show(R"(<Node script="EncoreEventTipsManager"/>)")->GetComponent<EncoreEventTipsManager>();
    }

    /// The tips that opened, or none.
    Ref<TipsProperties> Opened()
    {
        Settle();
        const Ref<View> top = Director().TopView();
        if (top->Name() != ViewNames::TutorialTipsDialog)
            return nullptr;
        // The reference is taken before the pop, which keeps the properties alive for the caller
        // once the dialog is gone.
        const auto tips = top->Properties.As<TipsProperties>();
        Director().Pop();
        Settle();
        return tips;
    }
};

TEST_F(EncoreTips, ASetReadToItsEndOpensOnlyFromItsButtonAndThenMayBeClosedEarly)
{
    const auto tips = Manager(R"({"viewedTypes": [4]})");
    // The stored 4 is the resettable type, so a request that doesn't come from the button opens
    // nothing.
    tips->OpenEventTipsIfNeeded(RaidEncoreEventTipsType::resettable, false);
    EXPECT_FALSE(Opened());

    tips->OpenEventTipsIfNeeded(RaidEncoreEventTipsType::resettable, true);
    const auto fromButton = Opened();
    ASSERT_TRUE(fromButton);
    EXPECT_TRUE(fromButton->IsCommon);
    EXPECT_EQ(fromButton->Title, "Starting Over");

    tips->OpenEventTipsIfNeeded(RaidEncoreEventTipsType::event_top, false);
    const auto first = Opened();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->IsCommon);
    first->TellLastPage();
    EXPECT_THAT(tips->ViewTips().viewedTypes, ElementsAre(4, 1));
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::EncoreEventTipsData()), R"({"viewedTypes":[4,1]})");

    // Reaching the end again writes nothing.
    StoredSettings::SetString(StoredSettingsKeys::EncoreEventTipsData(), "untouched");
    // Type 1 is already in the list; a second save would replace the marker text with JSON.
    first->TellLastPage();
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::EncoreEventTipsData()), "untouched");
}

TEST_F(EncoreTips, DamagedStoredTextCountsAsNothingRead)
{
    const ExpectedErrors damaged("");
    // The array is never closed, so the text can't be parsed, and the 4 that was legible is not
    // kept either.
    const auto tips = Manager(R"({"viewedTypes": [4)");
    EXPECT_THAT(tips->ViewTips().viewedTypes, IsEmpty());
}

} // namespace
} // namespace Orvel

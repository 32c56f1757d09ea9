/*
 * Points the player at something to tap, or shows her a message, and holds the tutorial until
 * isEnd is set. OnStart usually clears that flag, subscribes to the answer and publishes the focus
 * or the window; the OnDoing of FlaggedEvent then waits for the flag, and OnEnd hides the guide.
 * The steps for tabs and members first read the properties of the top view and end at once when it
 * already shows what is wanted. Subscribing comes before publishing, so that a quick answer is not
 * missed.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/units/unit.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"
#include "tutorial/sequence/events/tutorial_events.h"
#include "tutorial/sequence/sequence_kinds.h"
#include "view/view_director.h"

// The steps that point at something for the player to tap.

namespace Orvel::SequenceKinds {
namespace {

/// The properties of the top view, when they are of that class.
template <class T>
Ref<T> TopViewProperties()
{
    // The result is null both without a top view and with one of another class, so callers need a
    // single test.
    const Ref<View> top = ViewDirector::Current().TopView();
    return top ? top->Properties.template As<T>() : nullptr;
}

std::string FocusIdOf(InventoryTabType tab)
{
    if (tab == InventoryTabType::Equipment)
        return "inventory_equipment_tab";
    LogError("Unsupported InventoryTabType ({0})", ToInt(tab));
    return {};
}

std::string FocusIdOf(MemoriaListTabType tab)
{
    if (tab == MemoriaListTabType::Center)
        return "memoria_list_center_tab";
    LogError("Unsupported MemoriaListTabType ({0})", ToInt(tab));
    return {};
}

std::string FocusIdOf(MemberTopTabType tab)
{
    switch (tab) {
    case MemberTopTabType::Equipment: return "member_equipment_tab";
    case MemberTopTabType::Memoria: return "member_memoria_tab";
    }
    // Reached by a tab that has no case above. The empty id tells the caller that there is no
    // element to point at.
    LogError("Unsupported TabType ({0})", ToInt(tab));
    return {};
}

std::string FocusIdOf(MemoriaSlotType slot)
{
    switch (slot) {
    case MemoriaSlotType::type_a: return "memoria_type_a";
    case MemoriaSlotType::type_b: return "memoria_type_b";
    case MemoriaSlotType::type_c: return "memoria_type_c";
    case MemoriaSlotType::type_d: return "memoria_type_d";
    }
    LogError("A MemoriaSlotType [{0}] that the tutorial's guide does not support", ToInt(slot));
    return {};
}

} // namespace

REGISTER_TUTORIAL_EVENT(Guide);
REGISTER_TUTORIAL_EVENT(GuidePossessionMemoriaType);
REGISTER_TUTORIAL_EVENT(GuideSelectMember);
REGISTER_TUTORIAL_EVENT(GuideSelectMemberStatusTab);
REGISTER_TUTORIAL_EVENT(GuideInventoryTab);
REGISTER_TUTORIAL_EVENT(GuideMemoriaListTab);
REGISTER_TUTORIAL_EVENT(MessageWindow);

Routine FlaggedEvent::OnDoing()
{
    // The flag is tested, not an event awaited, so a step whose OnStart has already set isEnd
    // needs no path of its own.
    co_await WaitUntil([this] { return isEnd; });
}

void Guide::OnStart(TutorialAfterSignupType)
{
    Focus(focusId);
}

void Guide::Focus(const std::string& id)
{
    isEnd = false;
    if (id.empty())
        return;
    ListenFor(id);
    Broker::Publish(FocusTutorialGuideMessage{id});
}

void Guide::ListenFor(const std::string& id)
{
    const auto taps = ComponentLocator::Get<TutorialGuideTaps>();
    // Both callbacks hold a copy of the id, because the reference passed in may be gone by the
    // time of the tap. The tap stream carries the ids of other targets as well, hence the
    // comparison.
    taps->OnTapped().Subscribe(subscriptions, [this, id](const std::string& tapped) {
        if (tapped == id)
            OnClick();
    });
    // Its target went with the list or the screen that held it: the tutorial gives up for now, and plays again when it
    // next starts.
    taps->OnLost().Subscribe(subscriptions, [id](const std::string& lost) {
        if (lost == id)
            Broker::Publish(TutorialSequenceCancelMessage{});
    });
}

void Guide::OnEnd()
{
    Broker::Publish(HideTutorialGuideMessage{});
    FlaggedEvent::OnEnd();
}

void GuidePossessionMemoriaType::OnStart(TutorialAfterSignupType)
{
    // Of the types the player owns, the one with the smallest enum value is pointed at, whatever
    // the order of the collection. A memoria without a master row is left out, and
    // std::ranges::min needs at least one element, which is why the empty list is tested first.
    std::vector<MemoriaSlotType> slots;
    for (const Ref<MemoriaMemoria>& memoria : EntityRepository::Get<MemoriaEntity>()->Memorias()) {
        if (const auto row = memoria->Memoria())
            slots.push_back(row->MemoriaSlotType);
    }
    // A player without memoria has nothing to be shown here.
    const std::string id = slots.empty() ? std::string() : FocusIdOf(std::ranges::min(slots));
    // An empty id comes from an empty list or from a type without an element. The step then ends
    // here, as no tap could end it.
    if (id.empty()) {
        isEnd = true;
        return;
    }
    Focus(id);
}

void GuideSelectMember::OnStart(TutorialAfterSignupType)
{
    properties = TopViewProperties<TownMemberProperties>();
    if (!properties) {
        LogError("Not TownMemberLayer");
        isEnd = false;
        return;
    }
    // A unit counts as a main unit when MainUnitData has a row for its id.
    const bool isShowingMainUnit = Table<MainUnitData>().FirstOrDefault(properties->UnitId()) != nullptr;
    // With isMainUnit true and a supporting member on the screen this is false == true, so the
    // step goes on to guide. With isMainUnit false and the same member it is true, and nothing is
    // left to do.
    isEnd = isShowingMainUnit == isMainUnit;
    if (isEnd)
        return;
    guidedId = isMainUnit ? "member_main_unit" : "member_sub_unit";
    // Only the listening starts here. OnDoing publishes the focus, once the right page is showing.
    ListenFor(guidedId);
}

Routine GuideSelectMember::OnDoing()
{
    if (isEnd || !properties) {
        co_await FlaggedEvent::OnDoing();
        co_return;
    }
    // The element is on the first page only.
    Broker::Publish(ForceMemberTopPageChangeMessage{0});
    // The focus has to wait for the page to turn, since its element is not on the other pages.
    co_await WaitUntil([this] { return properties->CurrentPage() == 0; });
    Broker::Publish(FocusTutorialGuideMessage{guidedId});
    co_await FlaggedEvent::OnDoing();
}

// One body serves three screens: the pointer to member says which getter gives the tab on show,
// and the tab's type picks the FocusIdOf overload.
template <class Screen, class Tab>
void Guide::FocusTab(std::string_view notThereError, Tab (Screen::*shownTab)() const, Tab wanted)
{
    isEnd = false;
    const auto screen = TopViewProperties<Screen>();
    if (!screen) {
        LogError("{}", notThereError);
        return;
    }
    // A tab that is already showing needs no tap, so the step ends without a guide.
    if ((*screen.*shownTab)() == wanted) {
        isEnd = true;
        return;
    }
    Focus(FocusIdOf(wanted));
}

void GuideSelectMemberStatusTab::OnStart(TutorialAfterSignupType)
{
    FocusTab("Not TownMemberLayer", &TownMemberProperties::TabType, tabType);
}

void GuideInventoryTab::OnStart(TutorialAfterSignupType)
{
    FocusTab("Not TownInventoryLayer", &TownInventoryProperties::CurrentTabType, tabType);
}

void GuideMemoriaListTab::OnStart(TutorialAfterSignupType)
{
    FocusTab("Not TownMemoriaListLayer", &MemoriaListProperties::SelectTab, tabType);
}

void MessageWindow::OnStart(TutorialAfterSignupType)
{
    isEnd = false;
    const int id = ToInt(messageType);
    Broker::Receive<TutorialMessageReadMessage>()
        .Where([id](const TutorialMessageReadMessage& read) { return read.MessageId == id; })
        .Subscribe(subscriptions, [this] { isEnd = true; });
    Broker::Publish(ShowTutorialMessageWindowMessage{id});
    // This focus is optional and only shows where to look: no tap is listened for, and reading the
    // window is what ends the step.
    if (!focusId.empty())
        Broker::Publish(FocusTutorialGuideMessage{focusId});
}

void MessageWindow::OnEnd()
{
    Broker::Publish(HideTutorialGuideMessage{});
    FlaggedEvent::OnEnd();
}

} // namespace Orvel::SequenceKinds

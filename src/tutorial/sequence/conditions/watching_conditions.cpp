/*
 * Turns game messages into start conditions for tutorials. Initialize subscribes a condition to
 * the messages that concern it, and a callback then asks for the conditions to be checked again.
 * Where the state cannot be read afterwards, the callback first records it in a flag that
 * IsMeetCondition returns; the others keep no such flag, and the message only prompts a fresh
 * look. The subscriptions belong to Lifetime members, and dropping those in Cleanup is what stops
 * the callbacks, many of which hold a raw this.
 */
#include "core/objects/component_locator.h"
#include "messages/global_menu_messages.h"
#include "messages/guild_messages.h"
#include "messages/overlay_messages.h"
#include "messages/town_broker.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_collections.h"
#include "town/battle/battle_messages.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/map_landmark_information_model.h"
#include "town/lottery/gacha_messages.h"
#include "town/member/top/member_top_messages.h"
#include "town/menu/battle_list.h"
#include "town/menu/preparation_list.h"
#include "town/menu/switch_menu_buttons.h"
#include "tutorial/sequence/conditions/tutorial_conditions.h"
#include "tutorial/sequence/sequence_kinds.h"
#include "tutorial/sequence/sequence_views.h"
#include "view/view_director.h"
#include "view/view_messages.h"

// The conditions that follow what happens, because the screen cannot tell them afterwards.

namespace Orvel::SequenceKinds {
namespace {

/// Outside the town there is nothing to hear.
template <class T, class Callback>
void TownSubscribe(const Lifetime& owner, Callback callback)
{
    if (TownBroker* broker = TownBroker::Current())
        broker->Receive<T>().Subscribe(owner, std::move(callback));
}

} // namespace

// OpenSlideOutList has no entry of its own, because its FindList is pure virtual; OpenManagement
// and OpenLive are registered in its place.
REGISTER_TUTORIAL_CONDITION(ShowResumeResult);
REGISTER_TUTORIAL_CONDITION(LoseBoss);
REGISTER_TUTORIAL_CONDITION(SelectLibraryTab);
REGISTER_TUTORIAL_CONDITION(GuildStatus);
REGISTER_TUTORIAL_CONDITION(OpenManagement);
REGISTER_TUTORIAL_CONDITION(ShowGachaSceneType);
REGISTER_TUTORIAL_CONDITION(OpenLive);
REGISTER_TUTORIAL_CONDITION(IsSelectSubUnitInMemberTop);
REGISTER_TUTORIAL_CONDITION(IsOwnGvgMapTop);
REGISTER_TUTORIAL_CONDITION(OpenGvgMemberSelect);
REGISTER_TUTORIAL_CONDITION(SelectStatusTabInMemberTop);
REGISTER_TUTORIAL_CONDITION(SelectTabInMemoriaList);

void ShowResumeResult::Initialize()
{
    isShow = false;
    Broker::Receive<ShowResumeResultMessage>().Subscribe(subscriptions, [this](const ShowResumeResultMessage& shown) {
        // A bulk result leaves the flag as it was and asks for no check.
        if (shown.IsBulk)
            return;
        // The flag has to be set before the check is asked for, since IsMeetCondition looks at
        // nothing else.
        isShow = true;
        PublishTriggerCheckConditionsMessage();
    });
    Broker::Receive<HideResumeResultMessage>().Subscribe(subscriptions, [this] { isShow = false; });
}

void LoseBoss::Initialize()
{
    Broker::Receive<Battle::ShowBattleResult>().Subscribe(subscriptions,
                                                          [this](const Battle::ShowBattleResult& result) {
                                                              // A lost boss battle gives true. A won one, or a
                                                              // loss in another mode, gives false and so also
                                                              // clears the mark of an earlier loss.
                                                              isLose = result.Mode == GameMode::boss && !result.IsWin;
                                                              if (isLose)
                                                                  PublishTriggerCheckConditionsMessage();
                                                          });
    // The loss is forgotten when the battle view exits. The name is compared because the exits of
    // other views arrive here too.
    Broker::Receive<ViewExit>().Subscribe(subscriptions, [this](const ViewExit& exit) {
        if (IsNamed(exit.View, ViewNames::Battle))
            isLose = false;
    });
}

void SelectLibraryTab::Initialize()
{
    Broker::Receive<ChangeLibraryTabMessage>().Subscribe(subscriptions, [this](const ChangeLibraryTabMessage& tab) {
        // Worked out afresh on each tab change, so going from the wanted tab to another one turns
        // the flag off.
        isSelect = tab.TabType == libraryTabType;
        if (isSelect)
            PublishTriggerCheckConditionsMessage();
    });
    // The tab message speaks only of changes, so the dialog's exit has to clear the flag, or it
    // would stay true after the library is closed.
    Broker::Receive<ViewExit>().Subscribe(subscriptions, [this](const ViewExit& exit) {
        if (IsNamed(exit.View, ViewNames::TownMemberLibraryDialog))
            isSelect = false;
    });
}

bool GuildStatus::IsMeetCondition()
{
    // With isJoin false, a player without a guild gives false == false and meets the condition,
    // while a member gives true == false and does not.
    return EntityRepository::Get<GuildEntity>()->IsGuildJoined() == isJoin;
}

void GuildStatus::Initialize()
{
    Broker::Receive<UpdateGuildEntityMessage>().Subscribe(subscriptions,
                                                          [] { PublishTriggerCheckConditionsMessage(); });
}

// The handles are kept between calls and looked up again while they are empty, so the condition
// can be asked before the menu exists. A missing list fails the condition, but missing side
// buttons count as out of the way.
bool OpenSlideOutList::IsMeetCondition()
{
    if (!list)
        list = FindList();
    if (!switchMenu)
        switchMenu = ComponentLocator::GetOrNull<SwitchMenuButtons>();
    return list && list->IsCurrentOpen() && (!switchMenu || !switchMenu->IsCurrentOn());
}

template <class OpenMessage>
void OpenSlideOutList::WatchOpening()
{
    // Only an opening can make the condition true, so a message with IsOpen false is passed over.
    Broker::Receive<OpenMessage>().Subscribe(subscriptions, [](const OpenMessage& open) {
        if (open.IsOpen)
            PublishTriggerCheckConditionsMessage();
    });
    // The side buttons slide away after the list has opened, and only then may the tutorial point into it.
    Streams::Watch([] {
        const auto buttons = ComponentLocator::GetOrNull<SwitchMenuButtons>();
        return buttons && buttons->IsCurrentOn();
    }).Subscribe(subscriptions, [this](bool) {
        // The watched value is ignored and the whole condition is asked instead, because the
        // buttons may also change while the list is closed.
        if (IsMeetCondition())
            PublishTriggerCheckConditionsMessage();
    });
}

void OpenManagement::Initialize()
{
    WatchOpening<OpenPreparationListMessage>();
}

Handle<SlideOutList> OpenManagement::FindList()
{
    return ComponentLocator::GetOrNull<PreparationList>();
}

void OpenLive::Initialize()
{
    WatchOpening<OpenBattleListMessage>();
}

Handle<SlideOutList> OpenLive::FindList()
{
    return ComponentLocator::GetOrNull<BattleList>();
}

void ShowGachaSceneType::Initialize()
{
    using Lottery::CurrentGachaSceneNotificationMessage;
    Broker::Receive<CurrentGachaSceneNotificationMessage>().Subscribe(
        subscriptions, [this](const CurrentGachaSceneNotificationMessage& scene) {
            // Each scene message sets the flag anew, so a change to another scene clears it.
            isShow = scene.CurrentGachaScene == gachaSceneType;
            if (isShow)
                PublishTriggerCheckConditionsMessage();
        });
}

void IsSelectSubUnitInMemberTop::Initialize()
{
    Broker::Receive<MemberTopSubUnitChosenMessage>().Subscribe(subscriptions,
                                                               [] { PublishTriggerCheckConditionsMessage(); });
}

void IsOwnGvgMapTop::Initialize()
{
    const auto trigger = [] { PublishTriggerCheckConditionsMessage(); };
    // The end of the map's setup is heard on the town's broker and the change of phase on the
    // guild war's own, so outside the town only the second is subscribed.
    TownSubscribe<FinishGvgMapInitializeStepMessage>(subscriptions, trigger);
    GvgZemMessageBroker::Broker().Receive<ZemReceivedChangeInternalStatusMessage>().Subscribe(subscriptions, trigger);
}

void OpenGvgMemberSelect::Initialize()
{
    isOpenGvgMemberSelect = false;
    // This subscription has a lifetime apart from the site's, since OnOpenMemberSelect drops the
    // site's each time and must go on hearing later openings.
    TownSubscribe<OpenMemberSelectMessage>(openSubscription, [this](const OpenMemberSelectMessage& open) {
        // Without a landmark model in the message the site counts as 0, and the selection is still
        // taken as open.
        OnOpenMemberSelect(open.MapLandmarkInformationModel ? open.MapLandmarkInformationModel->SiteId() : 0);
    });
}

void OpenGvgMemberSelect::OnOpenMemberSelect(int siteId)
{
    isOpenGvgMemberSelect = true;
    // Only the latest site matters.
    siteSubscriptions.DropAll();
    MessageBroker& zem = GvgZemMessageBroker::Broker();
    // The site id is captured by value, as the callback runs after this call has returned.
    zem.Receive<ZemReceivedChangeOwnerMessage>().Subscribe(siteSubscriptions, [=, this](const auto& change) {
        if (change.SiteId == siteId)
            OnGvgZemAction();
    });
    zem.Receive<ZemReceivedFixedOwnerMessage>().Subscribe(siteSubscriptions, [=, this](const auto& fixed) {
        if (fixed.SiteId == siteId)
            OnGvgZemAction();
    });
    zem.Receive<ZemReceivedChangeInternalStatusMessage>().Subscribe(siteSubscriptions, [this] {
        // The phase is read from the entity, not from the message. Only the two phases below
        // abandon the sequence; a change to another one leaves the selection as it is.
        const GvgServerInternalStatus status = EntityRepository::Get<GvgEntity>()->InternalStatus;
        if (status == GvgServerInternalStatus::post_conquer || status == GvgServerInternalStatus::declare_war)
            OnGvgZemAction();
    });
    PublishTriggerCheckConditionsMessage();
}

void OpenGvgMemberSelect::OnGvgZemAction()
{
    ViewDirector& director = ViewDirector::Current();
    // A scenario lying on top is closed before the cancel goes out; another top view is left
    // alone.
    if (IsNamed(director.TopView(), ViewNames::ScenarioPop))
        director.Pop();
    // Cleared before the cancel is published, so a check made in answer to it no longer finds the
    // condition met.
    isOpenGvgMemberSelect = false;
    Broker::Publish(TutorialSequenceCancelMessage{});
}

void OpenGvgMemberSelect::Cleanup()
{
    siteSubscriptions.DropAll();
    // While the sequence is unfinished the opening is still listened for, so the next member
    // selection can meet the condition again. Once it is finished, that listener goes too.
    if (EntityRepository::Get<PlayerTutorialEntity>()->IsSequenceFinished(ToInt(TutorialType)))
        openSubscription.DropAll();
    isOpenGvgMemberSelect = false;
}

void SelectStatusTabInMemberTop::Initialize()
{
    Broker::Receive<UpdateMemberTopTabMessage>().Subscribe(subscriptions,
                                                           [] { PublishTriggerCheckConditionsMessage(); });
}

void SelectTabInMemoriaList::Initialize()
{
    Broker::Receive<UpdateMemoriaListTabMessage>().Subscribe(subscriptions,
                                                             [] { PublishTriggerCheckConditionsMessage(); });
}

} // namespace Orvel::SequenceKinds

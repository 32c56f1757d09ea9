/*
 * Turns a mission's transition type and option id into a change of screen. Screens shown over the
 * mission screen are pushed during the call and give back an empty `Leave`; screens that take its
 * place come back as a closure, so that nothing moves until the caller runs it. Such a closure
 * pops back to a view already on the stack where it can, and otherwise replaces the stack. The
 * option id has no fixed meaning: each case reads it in its own way, as a menu, a tab, a unit or a
 * flag.
 */
#include "town/mission/mission_transition.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/shop_top_properties.h"
#include "common/toast/toast.h"
#include "engine/reactive/broker.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team_unit.h"
#include "town/archive/archive_properties.h"
#include "town/friend/friend_dialog_properties.h"
#include "town/member/library_properties.h"
#include "town/member/member_top_properties.h"
#include "town/memoria/memoria_list_properties.h"
#include "town/produce/produce_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Mission::MissionTransition {
namespace {

using Type = MissionTransitionType;

bool IsOnStack(std::string_view viewName)
{
    return Any(ViewDirector::Current().Views(), [&](const Ref<View>& view) { return view->Name() == viewName; });
}

/// The whole stack gives way to the view.
Leave ReplaceAll(std::string_view viewName, Ref<Properties> properties)
{
    // The name is copied into the closure because a `string_view` could outlive its characters by
    // the time the closure runs. The menu messages go out after the stack has been replaced.
    return [name = std::string(viewName), properties] {
        ViewDirector::Current().Replace(0, name, properties);
        OnTransitionMessage();
    };
}

/// Back to the view when it is on the stack, else the whole stack is replaced by it.
Leave ReturnOrReplaceAll(std::string_view viewName, Ref<Properties> properties = {})
{
    // The stack is looked at here, when the closure is chosen, and not again when it runs.
    if (Leave back = ReturnTo(viewName, properties))
        return back;
    return ReplaceAll(viewName, properties);
}

/// The unit that a member mission's button shows: the one that it names when she has her, else her first member beside
/// her centre, since a mission that names a member is done with a member, and a new account's first members depend on
/// her centre. 0 where it names none, for the member screen's own choice.
int MemberToShow(int optionId)
{
    // Returned before the deck is read, so a mission without a named unit needs no lookup.
    if (optionId == UnitConstants::EmptyUnitId)
        return optionId;
    const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
    const bool isCentre = deck && deck->MainUnit() && deck->MainUnit()->UnitId() == optionId;
    if (isCentre || EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(optionId))
        return optionId;
    // Empty slots and slots that hold no sub unit are passed over. If the mission names 12, she
    // lacks 12, and the slots are empty, 7 and 9, the result is 7. Without a deck or a member in
    // it, 12 itself is handed back.
    const auto first =
        deck ? FirstOrDefault(deck->SubUnitSlots(), [](const Ref<TeamUnit>& slot) { return slot && slot->IsSubUnit(); })
             : nullptr;
    return first ? first->UnitId() : optionId;
}

Leave ToMemoriaList(MemoriaListTabType tab)
{
    if (Leave back = ReturnTo(ViewNames::TownMemoriaList)) {
        // A list already on the stack gets its tab by message, since it is returned to without
        // properties. The message goes out now, before the caller runs `back`; a newly opened list
        // gets the tab in its arguments instead.
        TownBroker::PublishIfInTown(Memoria::ChangeMemoriaListTabMessage{tab});
        return back;
    }
    const auto arguments = New<MemoriaListProperties>();
    arguments->SetSelectTab(tab);
    return ReplaceAll(ViewNames::TownMemoriaList, arguments);
}

} // namespace

Leave ReturnTo(std::string_view viewName, Ref<Properties> properties)
{
    if (!IsOnStack(viewName))
        return nullptr;
    // Sends the global menu message alone. A caller that also wants the preparation and battle
    // lists closed calls `OnTransitionMessage` itself, as the campaign layer does for the lottery.
    return [name = std::string(viewName), properties] {
        ViewDirector::Current().PopTo(name, false, properties);
        Broker::Publish(ForceSwitchGlobalMenuMessage{false, false});
    };
}

void OnTransitionMessage()
{
    Broker::Publish(ForceSwitchGlobalMenuMessage{false, false});
    Broker::Publish(OpenPreparationListMessage{false});
    Broker::Publish(OpenBattleListMessage{false});
}

Leave TransitionView(Handle<Component> component, MissionTransitionType type, int optionId)
{
    // Serves the pushes made during this call. The closures fetch the current director again when
    // they run.
    ViewDirector& director = ViewDirector::Current();
    switch (type) {
    case Type::raid:
        return [] {
            // The mission screen is popped before the battle list is asked to open.
            ViewDirector::Current().Pop();
            Broker::Publish(OpenBattleListMessage{true});
        };
    case Type::guild:
        // A locked destination gives a toast and an empty result, so the mission screen stays
        // where it is.
        if (IsLocked(PlayerRankBonusType::unlock_guild)) {
            ShowLocalizedToast(component, "TownMissionDialogLayer-24");
            return nullptr;
        }
        return ReturnOrReplaceAll(ViewNames::TownGuildTop);
    case Type::memoria: return ToMemoriaList(MemoriaListTabType::Center);
    case Type::sub_unit_memoria: return ToMemoriaList(MemoriaListTabType::SubUnit);
    case Type::shop: {
        const auto arguments = New<ShopTopProperties>();
        arguments->SetMenuTypes({ShopMenuType::shop});
        arguments->SetFirstSelectMenuId(optionId);
        director.Push(ViewNames::TownShopTop, arguments);
        return nullptr;
    }
    case Type::profile: director.Push(ViewNames::TownMyProfile); return nullptr;
    case Type::profile_select_icon: director.Push(ViewNames::TownSelectProfileThumbnail); return nullptr;
    case Type::friend_: {
        const auto arguments = New<TownFriendDialogProperties>();
        arguments->SetSelectSideMenuIndex(optionId);
        director.Push(ViewNames::TownFriendDialog, arguments);
        return nullptr;
    }
    case Type::inventory: return ReturnOrReplaceAll(ViewNames::TownInventory);
    case Type::inventory_remake_design: director.Push(ViewNames::TownInventoryRemakeDialog); return nullptr;
    case Type::produce: {
        // Zero means the produce screen itself and any other value its lesson, so the lesson's
        // lock is checked for nonzero options alone.
        const bool openLesson = optionId != 0;
        if (openLesson && IsLocked(PlayerRankBonusType::unlock_lesson)) {
            ShowLocalizedToast(component, "TownMissionDialogLayer-25");
            return nullptr;
        }
        if (Leave back = ReturnTo(ViewNames::TownProduce))
            return back;
        const auto arguments = New<TownProduceProperties>();
        arguments->SetIsOpenLesson(openLesson);
        return ReplaceAll(ViewNames::TownProduce, arguments);
    }
    case Type::archive: return ReturnOrReplaceAll(ViewNames::TownArchive, New<TownArchiveProperties>());
    case Type::member: {
        // From here on the id may be that of another member than the mission named.
        optionId = MemberToShow(optionId);
        if (Leave back = ReturnTo(ViewNames::TownMember)) {
            if (optionId != 0)
                TownBroker::PublishIfInTown(ShowMemberTopUnitMessage{optionId});
            return back;
        }
        // Stays empty for id 0, which leaves the choice of unit to the member screen.
        Ref<Properties> arguments;
        if (optionId != 0) {
            const auto member = New<TownMemberProperties>();
            member->SetUnitId(optionId);
            arguments = member;
        }
        return ReplaceAll(ViewNames::TownMember, arguments);
    }
    case Type::member_library: {
        const auto arguments = New<TownMemberLibraryDialogProperties>();
        arguments->SetSelectTabId(optionId);
        director.Push(ViewNames::TownMemberLibraryDialog, arguments);
        return nullptr;
    }
    // The one option that a mission asks for is the account's transfer password, set in the data transfer dialog.
    // Over the mission screen, which shows the mission claimable once she is back.
    case Type::option: director.Push(ViewNames::CommonIdPasswordRegisterDialog); return nullptr;
    case Type::member_style:
        LogError("{0}: the destination is not implemented, or MissionTransition does not handle it.", type);
        return nullptr;
    default: return nullptr;
    }
}

} // namespace Orvel::Mission::MissionTransition

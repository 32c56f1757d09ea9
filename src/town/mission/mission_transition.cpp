#include "town/mission/mission_transition.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/shop_top_properties.h"
#include "common/toast/toast.h"
#include "engine/reactive/broker.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "network/entities/player/player_standing.h"
#include "town/archive/archive_properties.h"
#include "town/friend/friend_dialog_properties.h"
#include "town/member/library_properties.h"
#include "town/member/member_top_properties.h"
#include "town/memoria/memoria_list_properties.h"
#include "town/mission/mission_messages.h"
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

void Leave(std::function<void()> action)
{
    TownBroker::PublishIfInTown(MissionTransitionAfterMessage{std::move(action)});
}

/// The whole stack gives way to the view.
void ReplaceAll(std::string_view viewName, Ref<Properties> properties)
{
    Leave([name = std::string(viewName), properties] {
        ViewDirector::Current().Replace(0, name, properties);
        OnTransitionMessage();
    });
}

/// Back to the view when it is on the stack, else the whole stack is replaced by it.
void ReturnOrReplaceAll(std::string_view viewName, Ref<Properties> properties = {})
{
    if (IsTransitionReplace(viewName, properties))
        ReplaceAll(viewName, properties);
}

void ToMemoriaList(MemoriaListTabType tab)
{
    if (!IsTransitionReplace(ViewNames::TownMemoriaList)) {
        TownBroker::PublishIfInTown(Memoria::ChangeMemoriaListTabMessage{tab});
        return;
    }
    const auto arguments = New<MemoriaListProperties>();
    arguments->SetSelectTab(tab);
    ReplaceAll(ViewNames::TownMemoriaList, arguments);
}

} // namespace

bool IsTransitionReplace(std::string_view viewName, Ref<Properties> properties)
{
    if (!IsOnStack(viewName))
        return true;
    Leave([name = std::string(viewName), properties] {
        ViewDirector::Current().PopTo(name, false, properties);
        Broker::Publish(ForceSwitchGlobalMenuMessage{false, false});
    });
    return false;
}

void OnTransitionMessage()
{
    Broker::Publish(ForceSwitchGlobalMenuMessage{false, false});
    Broker::Publish(OpenPreparationListMessage{false});
    Broker::Publish(OpenBattleListMessage{false});
}

void TransitionView(Handle<Component> component, MissionTransitionType type, int optionId)
{
    ViewDirector& director = ViewDirector::Current();
    switch (type) {
    case Type::raid:
        return Leave([] {
            ViewDirector::Current().Pop();
            Broker::Publish(OpenBattleListMessage{true});
        });
    case Type::guild:
        if (IsLocked(PlayerRankBonusType::unlock_guild))
            return ShowLocalizedToast(component, "TownMissionDialogLayer-24");
        return ReturnOrReplaceAll(ViewNames::TownGuildTop);
    case Type::memoria: return ToMemoriaList(MemoriaListTabType::Center);
    case Type::sub_unit_memoria: return ToMemoriaList(MemoriaListTabType::SubUnit);
    case Type::shop: {
        const auto arguments = New<ShopTopProperties>();
        arguments->SetMenuTypes({ShopMenuType::shop});
        arguments->SetFirstSelectMenuId(optionId);
        director.Push(ViewNames::TownShopTop, arguments);
        return;
    }
    case Type::profile: director.Push(ViewNames::TownMyProfile); return;
    case Type::profile_select_icon: director.Push(ViewNames::TownSelectProfileThumbnail); return;
    case Type::friend_: {
        const auto arguments = New<TownFriendDialogProperties>();
        arguments->SetSelectSideMenuIndex(optionId);
        director.Push(ViewNames::TownFriendDialog, arguments);
        return;
    }
    case Type::inventory: return ReturnOrReplaceAll(ViewNames::TownInventory);
    case Type::inventory_remake_design: director.Push(ViewNames::TownInventoryRemakeDialog); return;
    case Type::produce: {
        const bool openLesson = optionId != 0;
        if (openLesson && IsLocked(PlayerRankBonusType::unlock_lesson))
            return ShowLocalizedToast(component, "TownMissionDialogLayer-25");
        if (!IsTransitionReplace(ViewNames::TownProduce))
            return;
        const auto arguments = New<TownProduceProperties>();
        arguments->SetIsOpenLesson(openLesson);
        return ReplaceAll(ViewNames::TownProduce, arguments);
    }
    case Type::archive: return ReturnOrReplaceAll(ViewNames::TownArchive, New<TownArchiveProperties>());
    case Type::member: {
        Ref<Properties> arguments;
        if (optionId != 0) {
            const auto member = New<TownMemberProperties>();
            member->SetUnitId(optionId);
            arguments = member;
        }
        return ReturnOrReplaceAll(ViewNames::TownMember, arguments);
    }
    case Type::member_library: {
        const auto arguments = New<TownMemberLibraryDialogProperties>();
        arguments->SetSelectTabId(optionId);
        director.Push(ViewNames::TownMemberLibraryDialog, arguments);
        return;
    }
    case Type::member_style:
    case Type::option:
        LogError("{0}: the destination is not implemented, or MissionTransition does not handle it.", type);
        return;
    default: return;
    }
}

} // namespace Orvel::Mission::MissionTransition

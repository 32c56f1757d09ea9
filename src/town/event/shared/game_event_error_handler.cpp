#include "town/event/shared/game_event_error_handler.h"

#include "common/dialogs/common_dialog_properties.h"
#include "core/objects/reboot_hook.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "network/apis/events/raid_info.h"
#include "view/view_director.h"
#include "view/view_messages.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

// Left set, every later error of the kind would be silent.
const RebootHook forgetPendingReturn([] { GameEventErrorHandlerBase::ForgetPendingReturn(); });

} // namespace

Subscription GameEventErrorHandlerBase::RaiseIfNotOpenOrNotActive(Owner owner, GameEventRaidInfo& raid)
{
    if (const std::optional<ErrorNameType> error = raid.ErrorIfNotOpenOrNotActive())
        return Raise<GameEventErrorHandlerBase>(owner, *error);
    return {};
}

Subscription GameEventErrorHandlerBase::Handle(Owner owner, const Row<ErrorData>& error)
{
    HandleInternal(error);
    const Ref<GameEventErrorHandlerBase> self = RefTo(this);
    return Broker::Receive<LayerResumeFrom>().Subscribe(
        owner, [self](const LayerResumeFrom& message) { self->OnLayerResumeFrom(message); });
}

bool GameEventErrorHandlerBase::HandleInternal(const Row<ErrorData>& error)
{
    errorData = error;
    if (!error || (error->NameType != ErrorNameType::OrvelGameEventRaidNotActiveError &&
                   error->NameType != ErrorNameType::OrvelGameEventRaidNotOpenError))
        return false;
    if (isBackToGameEventTop)
        return false;
    isBackToGameEventTop = true;
    PushErrorDialog(*error);
    return true;
}

void GameEventErrorHandlerBase::PushErrorDialog(const ErrorData& error)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(error.Title);
    box->SetMessage(error.Message);
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

Row<ErrorData> GameEventErrorHandlerBase::FindError(ErrorNameType name)
{
    return Table<ErrorData>().FirstWhere(&ErrorData::NameType, name);
}

void GameEventErrorHandlerBase::OnLayerResumeFrom(const LayerResumeFrom& message)
{
    if (!message.Properties.As<PopCommonDialogProperties>() || !isBackToGameEventTop)
        return;
    isBackToGameEventTop = false;
    const auto result = New<PopGameEventNotOpenErrorProperties>();
    result->ErrorData = errorData;
    result->IsToastRoomDissolutionOnTop = IsToastRoomDissolutionOnTop();
    ViewDirector::Current().PopTo(ViewNames::TownGameEventTop, false, result);
}

void GameEventErrorHandlerBase::ForgetPendingReturn()
{
    isBackToGameEventTop = false;
}

} // namespace Orvel

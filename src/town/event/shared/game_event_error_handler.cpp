/*
 * Turns an event's not-open or not-active error into a message box and, when that box is closed,
 * pops the views back to the event top with the error as the result. `HandleInternal` decides and
 * pushes, leaving the box in `boxBackToTop`, and `Handle` then listens for its closing. The static
 * `isBackToGameEventTop` is shared by every handler and stays set from the push until the return
 * or a reboot.
 */
#include "town/event/shared/game_event_error_handler.h"

#include "common/dialogs/common_dialog_properties.h"
#include "core/objects/reboot_hook.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "network/apis/events/raid_info.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

// Left set, every later error of the kind would be silent.
const RebootHook forgetPendingReturn([] { GameEventErrorHandlerBase::ForgetPendingReturn(); });

} // namespace

bool GameEventErrorHandlerBase::RaiseIfNotOpenOrNotActive(Owner owner, GameEventRaidInfo& raid)
{
    const std::optional<ErrorNameType> error = raid.ErrorIfNotOpenOrNotActive();
    if (error)
        Raise<GameEventErrorHandlerBase>(owner, *error);
    return error.has_value();
}

void GameEventErrorHandlerBase::Handle(Owner owner, const Row<ErrorData>& error)
{
    HandleInternal(error);
    // Emptied as it is read, so that a later `Handle` on this object does not listen to the same
    // box again. The captured reference keeps the handler, which `Raise` creates without storing,
    // alive until the box is closed.
    if (const std::optional<PushedView> box = std::exchange(boxBackToTop, std::nullopt))
        box->OnResult(owner, [self = RefTo(this)] { self->BackToGameEventTop(); });
}

bool GameEventErrorHandlerBase::HandleInternal(const Row<ErrorData>& error)
{
    errorData = error;
    if (!error || (error->NameType != ErrorNameType::OrvelGameEventRaidNotActiveError &&
                   error->NameType != ErrorNameType::OrvelGameEventRaidNotOpenError))
        return false;
    // The box already pending leads back to the top, perhaps through another handler, so this one
    // pushes none and has nothing to listen to.
    if (isBackToGameEventTop)
        return false;
    isBackToGameEventTop = true;
    boxBackToTop = PushErrorDialog(*error);
    return true;
}

PushedView GameEventErrorHandlerBase::PushErrorDialog(const ErrorData& error)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(error.Title);
    box->SetMessage(error.Message);
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    return ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

Row<ErrorData> GameEventErrorHandlerBase::FindError(ErrorNameType name)
{
    return Table<ErrorData>().FirstWhere(&ErrorData::NameType, name);
}

void GameEventErrorHandlerBase::BackToGameEventTop()
{
    // The reboot may have forgotten the return since.
    if (!std::exchange(isBackToGameEventTop, false))
        return;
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

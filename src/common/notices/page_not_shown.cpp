/*
 * Turns each PageNotShownMessage into a common dialog whose text carries the page's address and
 * whose one button set here is the back button.
 */
#include "common/notices/page_not_shown.h"

#include "common/dialogs/common_dialog_properties.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"
#include "masterdata/localization_text.h"
#include "view/view_director.h"

namespace Orvel {

REGISTER_COMPONENT(PageNotShownNotice);

void PageNotShownNotice::OnWake()
{
    // The messages can come in any scene, so the object that listens must outlive the one it woke
    // in.
    GetObject()->KeepAcrossScenes();
    Broker::Receive<PageNotShownMessage>().Subscribe(this, [](const PageNotShownMessage& message) {
        const auto box = New<CommonDialogProperties>();
        box->SetIsMountDialog(true);
        box->SetTitle(LocalizationText::Get(KeyTitle));
        box->SetMessage(LocalizationText::Format(KeyMessage, message.Address));
        box->SetBackButton(LocalizationText::Get("dialog_button_close"));
        ViewDirector::Current().Push(ViewNames::CommonDialog, box);
    });
}

} // namespace Orvel

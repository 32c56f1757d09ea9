/*
 * Holds the two steps shared by the guild dialogs when the player turns out to have no guild:
 * forgetting it with a notice, and going back to the guild top.
 */
#include "town/guild/dialogs/guild_purged.h"

#include "common/dialogs/common_dialog_properties.h"
#include "masterdata/localization_text.h"
#include "network/entities/guild/guild_entity.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Guild {

PushedView ShowGuildPurged(std::string_view titleKey, std::string_view messageKey)
{
    // The cached guild is dropped before the box is pushed, so it is gone already while she reads
    // the message.
    EntityRepository::Get<GuildEntity>()->LeaveGuild();
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(GuildPurgedView));
    box->SetTitle(LocalizationText::Get(titleKey));
    box->SetMessage(LocalizationText::Get(messageKey));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    return ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

void PopToGuildTop(Ref<Properties> result)
{
    ViewDirector& director = ViewDirector::Current();
    if (!director.PopTo(ViewNames::TownGuildTop, false, result))
        director.Pop(result);
}

} // namespace Orvel::Guild

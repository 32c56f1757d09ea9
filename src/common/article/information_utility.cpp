/*
 * Decides where a tapped link leads: web addresses are logged and opened outside, while view paths
 * are followed and then announced to the menu and lists by messages.
 */
#include "common/article/information_utility.h"

#include "base/io/url.h"
#include "base/text/text.h"
#include "core/logging/client_logs_logger.h"
#include "engine/reactive/broker.h"
#include "engine/services/application.h"
#include "messages/global_menu_messages.h"
#include "view/view_director.h"

namespace Orvel::InformationUtility {

void OnLink(const std::string& url)
{
    if (url.starts_with("http"))
        return OnOpenExternalLink(url);

    ViewDirector::Current().Go(url);
    // A path with "@+" sends the menu no message; the two lists are told to close either way.
    if (!ContainsText(url, "@+"))
        Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
    Broker::Publish(OpenBattleListMessage{.IsOpen = false});
    Broker::Publish(OpenPreparationListMessage{.IsOpen = false});
}

void OnOpenExternalLink(const std::string& url)
{
    if (!IsWebUrl(url))
        return;
    ExternalLinkLogger::WriteLog(url);
    Application::OpenUrl(url);
}

} // namespace Orvel::InformationUtility

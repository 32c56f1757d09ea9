/*
 * Shows text notices through the toast that the locator finds, and does nothing when it finds
 * none. The localized variant resolves its text first and then goes through ShowToast, which marks
 * the request with its requester.
 */
#include "common/toast/toast.h"

#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"

namespace Orvel {

void CommonToast::Setup(const TextToastParameter& item)
{
    for (const Handle<EngineObject>& part : titleContents)
        part->SetActive(item.HasTitleDisplay());
    if (item.HasTitleDisplay())
        titleText->SetText(item.Title);
    contentText->SetText(item.Content);
}

void ShowToast(Handle<Component> requester, std::string message)
{
    if (const auto toast = ComponentLocator::GetOrNull<CommonToast>()) {
        TextToastParameter request(std::move(message));
        // The instance id makes repeats from one requester duplicates for the queue; without a
        // requester, 0 lets each notice through.
        request.UniqueId = requester ? requester->InstanceId() : 0;
        toast->RequestDisplay(std::move(request));
    }
}

void ShowLocalizedToast(Handle<Component> requester, std::string_view localizationKey)
{
    ShowToast(requester, LocalizationText::Get(localizationKey));
}

bool IsShowingToast()
{
    const auto toast = ComponentLocator::GetOrNull<CommonToast>();
    return toast && !toast->IsStandby();
}

REGISTER_COMPONENT(CommonToast);

} // namespace Orvel

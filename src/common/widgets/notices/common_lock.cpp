/*
 * Switches the label to the key listed for the current lock type and reports a change, upon which
 * Setup blanks the placeholders until the real values follow.
 */
#include "common/widgets/notices/common_lock.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

bool CommonLock::TakeKeyOfType()
{
    const auto entry =
        TryFirst(lockLocalizations, [this](const LockLocalization& each) { return each.lockType == lockType; });
    if (!entry || entry->localizationKey == unlockTargetText->LocalizationKey())
        return false;
    unlockTargetText->SetLocalizationKey(entry->localizationKey);
    return true;
}

REGISTER_COMPONENT(CommonLock);

} // namespace Orvel

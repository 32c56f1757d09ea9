#pragma once

#include "base/ref.h"

namespace Orvel {

class CommonDialogProperties;
struct CenterTypeChangeParameter;

/// The steps that every view of a change of the centre shares: whether the skills come next, and the way back.
namespace CenterTypeChangeUtility {

/// The player's rank has opened at least one centre skill.
bool IsCenterSkillUnlocked();

/// Closes every view of the change and returns to where it began. A parameter from elsewhere leaves them all open.
void PopTo(const CenterTypeChangeParameter& parameter);

/// Replaces the confirmation on top, once the server has made the change, with the items that the change gave back,
/// or with a message box when it gave none. `isChangeCenterMember` says that another member took the centre.
void ReplaceWithChangeResult(const Ref<CenterTypeChangeParameter>& parameter, bool isChangeCenterMember);

/// The message box that ends a change which gave nothing back: it offers the skills when `isSkillUnlocked`, and else
/// only closes.
Ref<CommonDialogProperties> ChangedMessageBox(const Ref<CenterTypeChangeParameter>& parameter,
                                              bool isChangeCenterMember, bool isSkillUnlocked);

/// Replaces the top view with the offer to restore the skills of the new type, or with the centre skill screen when
/// there is nothing to restore.
void ReplaceEnhanceSkill(const Ref<CenterTypeChangeParameter>& parameter);

} // namespace CenterTypeChangeUtility

} // namespace Orvel

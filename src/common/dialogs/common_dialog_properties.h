#pragma once

#include "base/enum.h"
#include "engine/reactive/stream.h"
#include "view/properties.h"

namespace Orvel {

class ITask;
enum class TextAnchor : int32_t;

NAMED_ENUM(ViewButtonType, Back = 1, Primary, Secondary, Alert, Any);

/// What "CommonDialog", the one message box of the client, is to show and do. A button appears when it has a label.
///
/// Whoever pushes it hears which button closed it from the answer, `PopCommonDialogProperties`, by `OnResult` on the
/// push. A box that stays open after a press (`IsLockOpened`) tells its presses as they come, on `OnPressed`.
class CommonDialogProperties : public Properties {
public:
    /// Each press of a button, the back key and the background counting as the back button's, as it is made.
    Stream<ViewButtonType> OnPressed() const { return pressed; }
    /// Once, as the box has opened.
    Stream<> OnOpened() const { return opened; }
    /// For the box.
    void TellPressed(ViewButtonType button) const { pressed.Publish(button); }
    void TellOpened() const { opened.Publish({}); }

    /// The caller's own tag for this box, which comes back in the result.
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
    BAG_ENTRY(bool, IsMountDialog, "KeyIsMountDialog")
    BAG_ENTRY(std::string, Title, "KeyTitle")
    BAG_ENTRY(std::string, Message, "KeyMessage")
    /// Centred when absent.
    BAG_ENTRY(std::optional<TextAnchor>, MessageAlignment, "KeyMessageAlignment")

    BAG_ENTRY(std::string, BackButton, "KeyBackButton")
    BAG_ENTRY(std::string, PrimaryButton, "KeyPrimaryButton")
    BAG_ENTRY(std::string, SecondaryButton, "KeySecondaryButton")
    /// Only in the mount frame.
    BAG_ENTRY(std::string, ReverseBackButton, "KeyReverseBackButton")
    /// These two only in the plain frame.
    BAG_ENTRY(std::string, AlertButton, "KeyAlertButton")
    BAG_ENTRY(std::string, AnyButton, "KeyAnyButton")

    /// Queued when the primary button is pressed. The box closes when it has succeeded.
    BAG_ENTRY(Ref<ITask>, PrimaryButtonActionAsync, "KeyPrimaryActionAsync")

    /// Only the two back buttons close it.
    BAG_ENTRY(bool, IsLockOpened, "KeyIsLockOpened")
    /// Comes back in the result, to ask the screen below to load its data again.
    BAG_ENTRY(bool, IsRefresh, "KeyIsRefresh")
    BAG_ENTRY(bool, IsDisableBgButton, "KeyIsDisableBgButton")
    BAG_ENTRY(bool, IsFrontTop, "KeyIsFrontTop")
    /// Goes before `IsFrontTop`.
    BAG_ENTRY(std::string, SortingLayerName, "KeySortingLayerName")
    BAG_ENTRY(std::string, PrimaryButtonSeCue, "KeyPrimaryButtonSeCue")

private:
    Subject<ViewButtonType> pressed;
    Subject<> opened;
};

/// How a message box was left.
class PopCommonDialogProperties : public Properties {
public:
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
    BAG_ENTRY(ViewButtonType, ClickButtonType, "KeyOnClickButtonType")
    BAG_ENTRY(bool, IsRefresh, "KeyIsRefresh")
};

} // namespace Orvel

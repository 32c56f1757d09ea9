#pragma once

#include "base/enum.h"
#include "view/properties.h"

#include <functional>

namespace Orvel {

class ITask;
enum class TextAnchor : int32_t;

/// What "CommonDialog", the one message box of the client, is to show and do. A button appears when it has a label.
class CommonDialogProperties : public Properties {
public:
    using Action = std::function<void()>;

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

    /// Also for the back key and the background.
    BAG_ENTRY(Action, BackButtonAction, "KeyBackAction")
    BAG_ENTRY(Action, ReverseBackButtonAction, "KeyReverseBackAction")
    BAG_ENTRY(Action, PrimaryButtonAction, "KeyPrimaryAction")
    /// Queued instead of that action. The box closes when it has succeeded.
    BAG_ENTRY(Ref<ITask>, PrimaryButtonActionAsync, "KeyPrimaryActionAsync")
    BAG_ENTRY(Action, SecondaryButtonAction, "KeySecondaryAction")
    BAG_ENTRY(Action, AlertButtonAction, "KeyAlertAction")
    BAG_ENTRY(Action, AnyButtonAction, "KeyAnyAction")
    BAG_ENTRY(Action, OnOpened, "KeyOnOpened")
    /// After the pop has been asked for.
    BAG_ENTRY(Action, OnClosed, "KeyOnClosed")

    /// Only the two back buttons close it.
    BAG_ENTRY(bool, IsLockOpened, "KeyIsLockOpened")
    /// Comes back in the result, to ask the screen below to load its data again.
    BAG_ENTRY(bool, IsRefresh, "KeyIsRefresh")
    BAG_ENTRY(bool, IsDisableBgButton, "KeyIsDisableBgButton")
    BAG_ENTRY(bool, IsFrontTop, "KeyIsFrontTop")
    /// Goes before `IsFrontTop`.
    BAG_ENTRY(std::string, SortingLayerName, "KeySortingLayerName")
    BAG_ENTRY(std::string, PrimaryButtonSeCue, "KeyPrimaryButtonSeCue")
};

NAMED_ENUM(ViewButtonType, Back = 1, Primary, Secondary, Alert, Any);

/// How a message box was left.
class PopCommonDialogProperties : public Properties {
public:
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
    BAG_ENTRY(ViewButtonType, ClickButtonType, "KeyOnClickButtonType")
    BAG_ENTRY(bool, IsRefresh, "KeyIsRefresh")
};

} // namespace Orvel

#pragma once

#include "engine/scene/component.h"
#include "messages/equipment_dialog_messages.h"

namespace Orvel {

class CommonPushButton;
class CommonPushButtonGroup;
class MessageBroker;
enum class ItemType : int32_t;

/// One tab of the equipment dialog. The tabs share one button group, and each shows itself while its button is the
/// selected one.
class EquipmentTabBase : public Component {
public:
    EquipmentDialogTabType TabType() const { return tabType; }
    /// Of its button in the group: that of its kind, unless its dialog has fewer pages than kinds and says otherwise.
    int Index() const { return buttonIndex.value_or(ToInt(tabType) - 1); }
    void SetButtonIndex(int index) { buttonIndex = index; }

    void Initialize();

    static bool IsShortenCoin(int64_t require);
    static bool IsShortenMoney(int64_t require);
    static bool IsShortenItem(ItemType type, int id, int64_t require);

protected:
    /// The town's broker in the town, and the global one elsewhere.
    MessageBroker& Broker();

    OptionalHandle<CommonPushButtonGroup> group;
    EquipmentDialogTabType tabType = EquipmentDialogTabType::Information;
    FIELDS(group, tabType)

private:
    void OnGroupChanged(const Handle<CommonPushButton>& button);

    MessageBroker* broker = nullptr;
    std::optional<int> buttonIndex;
};

} // namespace Orvel

#pragma once

#include "engine/reactive/stream.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "town/lottery/box/limited_gacha_messages.h"
#include "ui/scroll/scroll_settings.h"

#include <vector>

namespace Orvel {
class CommonItemTypeThumbnail;
class CommonPushButton;
class Price;
class Transform;
class UILocalizationText;
struct ErrorData;
struct LimitedGachaLotItem;
} // namespace Orvel

namespace Orvel::LimitedGacha {

class LimitedGachaDetailModel;
class PaymentModel;
class PickupModel;

/// One draw button: how many draws a press makes and what they cost.
class LimitedGachaButton final : public Component {
public:
    void Setup(Ref<PaymentModel> model, GachaSceneType currentGachaScene, bool isInteractable);
    /// A press, once the button has its price.
    Stream<ClickGachaMessage> OnPressed() const { return pressed; }

    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<Orvel::Price> price;
    Handle<UILocalizationText> countText;
    FIELDS(button, price, countText)

    Ref<PaymentModel> model;
    GachaSceneType currentGachaScene{};
    Subject<ClickGachaMessage> pressed;
};

/// The draw buttons of a lottery: one or two, and a veil once the box is empty.
class LimitedGachaButtonGroup final : public Component {
public:
    void Setup(Ref<LimitedGachaDetailModel> model, GachaSceneType currentGachaScene, bool isInteractable);
    /// A press of either button.
    Stream<ClickGachaMessage> OnClickGacha() const
    {
        return leftGachaButton->OnPressed().Merge(rightGachaButton->OnPressed());
    }

private:
    void SetButton(bool isInteractable);

    Handle<LimitedGachaButton> leftGachaButton;
    Handle<LimitedGachaButton> rightGachaButton;
    Handle<EngineObject> linupAllReceivedObject;
    FIELDS(leftGachaButton, rightGachaButton, linupAllReceivedObject)

    Ref<LimitedGachaDetailModel> model;
    GachaSceneType currentGachaScene{};
};

/// A prize of a box: its picture, and the copies left of it, or those of a full box for a box not being drawn.
class LimitedGachaLineupItemCell final : public InfiniteGridCell {
public:
    void Setup(const PickupModel& model, bool canHideLefftCount);
    void Setup(const LimitedGachaLotItem& item, bool canHideLefftCount);

private:
    void Show(ItemType type, int id, int quantity, int appearCount, int leftCount, bool canHideLefftCount);

    Handle<CommonItemTypeThumbnail> itemTypeThumbnail;
    Handle<EngineObject> getMark;
    Handle<UILocalizationText> itemLeftNum;
    FIELDS(itemTypeThumbnail, getMark, itemLeftNum)
};

/// The featured prizes of a box, one cell each.
class LimitedGachaPickupInformation final : public Component {
public:
    void Setup(const Ref<std::vector<Ref<PickupModel>>>& pickupModels, bool canHideLeftCount);

    void OnWake() override;

private:
    Handle<LimitedGachaLineupItemCell> protoPickupItemCell;
    Handle<Transform> cellsParent;
    FIELDS(protoPickupItemCell, cellsParent)

    std::vector<Handle<LimitedGachaLineupItemCell>> cells;
};

/// The copies left in the box, and the button to every box of the lottery.
class LimitedGachaLineupDetail final : public Component {
public:
    void Setup(int lineupGachaId, int leftCount, int totalAppearCount, bool isReset);
    /// The boxes it opened could not be listed, as the lottery had ended.
    Stream<Row<ErrorData>> OnOutOfTerm() const { return outOfTerm; }

    void OnWake() override;

private:
    void OnClickDetail();

    Handle<UILocalizationText> leftCountText;
    Handle<CommonPushButton> detailButton;
    FIELDS(leftCountText, detailButton)

    int lineupGachaId = 0;
    Subject<Row<ErrorData>> outOfTerm;
};

} // namespace Orvel::LimitedGacha

#pragma once

#include "engine/reactive/event.h"
#include "engine/scene/engine_object.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonPushButton;
class Text;
struct ConsumableItemData;

/// Names the key that a list is sorted by, beside a toggle for the order.
class CommonSortButton final : public Component {
public:
    Handle<CommonPushButton> OrderButton() const { return orderButton; }
    /// Its owner opens the sort dialog from this.
    Handle<CommonPushButton> SortButton() const { return sortButton; }

    const std::string& GetText() const;
    void SetText(std::string_view value);
    bool IsAscendingOrder() const;
    void SetIsAscendingOrder(bool value);

private:
    Handle<CommonPushButton> orderButton;
    Handle<CommonPushButton> sortButton;
    Handle<Text> sortText;
    FIELDS(orderButton, sortButton, sortText)
};

/// A consumable item, with how many the player has and how many are to be used.
class CommonItemSelectButton final : public Component {
public:
    void Setup(const ConsumableItemData& item);
    void SetUseNum(int num);

    Handle<CommonPushButton> Button() const { return button; }
    /// A veil, for its owner to show.
    Handle<EngineObject> OffObject() const { return offObject; }

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<Text> nameText;
    Handle<CommonPushButton> button;
    Handle<Text> useNumText;
    /// What holds the count, which stands only while some are to be used: a mark reading 0 would ask for a look.
    Handle<EngineObject> useNumObject;
    Handle<EngineObject> offObject;
    FIELDS(thumbnail, nameText, button, useNumText, useNumObject, offObject)
};

/// Opens the settings for dropped equipment. It is lit while any grade is sold or remade automatically.
class CommonAutoRemakeConfigButton final : public Component {
public:
    void Setup();

    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    FIELDS(button)
};

/// Keeps a radio button looking pressed while it is on.
class RadioButtonPosition final : public Component {
public:
    void Initialize();
    void ChangePosition(bool isOn);

private:
    Handle<CommonPushButton> commonPushButton;
    Handle<RectTransform> label;
    Handle<EngineObject> shadow;
    FIELDS(commonPushButton, label, shadow)

    std::optional<float> labelDefaultPositionY;
};

/// Picks a number from 0 to a maximum. Its buttons stay off until its owner allows each direction.
class CommonButtonInputNumber final : public Component {
public:
    void Setup(int maximum);
    int Max() const { return max; }

    int Number() const { return number; }
    /// One step past either end comes round to the other.
    void SetNumber(int value, bool isNotify = true);
    void Reset() { SetNumber(0); }

    bool IsDecrementable() const { return isDecrementable; }
    void SetIsDecrementable(bool value);
    bool IsIncrementable() const { return isIncrementable; }
    void SetIsIncrementable(bool value);

    /// With the difference, and before `Number` has changed.
    Event<int>& OnValueChanged() { return onValueChanged; }
    /// The owner decides how much that is, and sets it.
    Event<Handle<CommonButtonInputNumber>>& OnClickMax() { return onClickMax; }

    void OnWake() override;

private:
    void Refresh();

    Handle<CommonPushButton> minButton;
    Handle<CommonPushButton> decrementButton;
    Handle<CommonPushButton> incrementButton;
    Handle<CommonPushButton> maxButton;
    Handle<Text> countText;
    Event<int> onValueChanged;
    Event<Handle<CommonButtonInputNumber>> onClickMax;
    FIELDS(minButton, decrementButton, incrementButton, maxButton, countText, onValueChanged, onClickMax)

    int number = 0;
    int max = 0;
    bool isDecrementable = false;
    bool isIncrementable = false;
};

} // namespace Orvel

#pragma once

#include "base/colour.h"
#include "common/equipment/equipment_tab_base.h"
#include "engine/reactive/stream.h"
#include "engine/text/font.h"
#include "engine/ui/graphics/text.h"
#include "network/apis/cards/equipment.h"

namespace Orvel {
class ColorAmount;
class CommonParameter;
class CommonPushButton;
class Graphic;
class UILocalizationText;
struct EquipmentEquipment;
} // namespace Orvel

namespace Orvel::Equipment {

/// A customisation button: what it costs, in the shortage colour when the wallet cannot pay.
class CustomizeButton final : public Component {
public:
    void OnWake() override;
    void Setup(int64_t needValue, bool satisfy, bool isShorten);
    EquipmentCustomizeType Type() const { return type; }
    /// The button's kind of customisation at each tap.
    Stream<EquipmentCustomizeType> OnTapped() const { return tapped; }

private:
    Subject<EquipmentCustomizeType> tapped;
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> needValue;
    EquipmentCustomizeType type = EquipmentCustomizeType::normal_grade;
    Color defaultTextColor;
    Color shortenTextColor;
    std::string formatSeparatorKey = "format_separator";
    FIELDS(button, needValue, type, defaultTextColor, shortenTextColor, formatSeparatorKey)
};

/// One added status of the piece, which the player may lock, with a balloon of how far its value moved.
class CustomizeParameter final : public Component {
public:
    NESTED_ENUM(VisualStyleType, Lock = 1, Question, Down, Keep, Up);

    struct Visuals {
        Handle<CommonParameter> parameter;
        Handle<Graphic> balloonBase;
        Handle<UILocalizationText> balloonText;
        FIELDS(parameter, balloonBase, balloonText)

        void SetBalloonText(std::string text);
        void RevertBalloonText();

        std::string savedBalloonTextValue;
    };

    struct VisualStyle {
        VisualStyleType styleType = VisualStyleType::Question;
        Color parameterValueColor;
        FontWeight parameterValueFont = FontWeight::Bold;
        FontWeight balloonFont = FontWeight::Bold;
        Color balloonColor;
        TextAnchor ballonTextAnchor = TextAnchor::MiddleCenter;
        FIELDS(styleType, parameterValueColor, parameterValueFont, balloonFont, balloonColor, ballonTextAnchor)
    };

    void OnWake() override;
    void Setup(EquipmentAttributeType type, int value, bool reset, bool isMainStatus);
    void Hide() { SetActive(false); }

    bool IsLock() const { return isLock; }
    void SetIsLock(bool value);
    bool IsMax() const { return isMax; }
    void SetIsMax(bool value) { isMax = value; }
    bool Interactable() const;
    void SetInteractable(bool value);
    EquipmentAttributeType AttributeType() const { return attributeType; }
    VisualStyleType StyleType() const { return styleType; }

private:
    void Compare(int value);
    void SetBalloonValue(VisualStyleType type, int value);
    void ApplyStyle(VisualStyleType type, bool toggling);
    void OnCheck();

    Handle<CommonPushButton> checkButton;
    Visuals visuals;
    std::vector<VisualStyle> styles;
    FIELDS(checkButton, visuals, styles)

    bool initializeOnce = false;
    bool isLock = false;
    bool isMax = false;
    EquipmentAttributeType attributeType = EquipmentAttributeType::strength;
    int savedValue = 0;
    VisualStyleType savedStyleType = VisualStyleType::Question;
    VisualStyleType styleType = VisualStyleType::Question;
};

/// The page of the equipment dialog that rolls the piece's added statuses again: for money with every line free, or
/// for coin keeping the lines the player locked. It opens at a player rank.
class CustomizeTab final : public EquipmentTabBase {
public:
    static constexpr int MaxLockableCount = 2;

    void OnWake() override;
    void Setup(Ref<EquipmentEquipment> shown, bool reset, bool ignore);
    void SendCustomize();

    bool IsCheckedCustomize() const { return isCheckedCustomize; }
    void SetIsCheckedCustomize(bool value) { isCheckedCustomize = value; }
    /// Whether the player agreed at each answer of the coin's confirmation, before the customisation it lets go.
    Stream<bool> OnCoinConfirmAnswered() const { return coinConfirmAnswered; }
    int LockableCount() const;
    int LockCount() const;
    bool IsAnyLocked() const { return LockCount() > 0; }

private:
    Subject<bool> coinConfirmAnswered;

    bool IsCustomizable() const;
    void UpdateRankLock();
    void CheckLockable();
    void UpdateView();
    void OnClickCustomize(EquipmentCustomizeType type);
    int64_t NecessaryMoney() const;
    int64_t NecessaryCoin() const;

    Handle<EngineObject> customizableRoot;
    Handle<EngineObject> noCustomizable;
    std::vector<Handle<CustomizeParameter>> parameters;
    Handle<UILocalizationText> lockableText;
    Handle<CustomizeButton> customizeButton;
    Handle<CustomizeButton> specialCustomizeButton;
    Handle<CommonPushButton> lockButton;
    Handle<UILocalizationText> commonLock;
    Handle<ColorAmount> lockColorAmount;
    FIELDS_WITH_BASE(EquipmentTabBase, customizableRoot, noCustomizable, parameters, lockableText, customizeButton,
                     specialCustomizeButton, lockButton, commonLock, lockColorAmount)

    bool isCheckedCustomize = false;
    Ref<EquipmentEquipment> equipment;
    EquipmentCustomizeType customizeType = EquipmentCustomizeType::normal_grade;
    bool isShortenMoneyCustomize = false;
    bool isShortenCoinCustomize = false;
};

} // namespace Orvel::Equipment

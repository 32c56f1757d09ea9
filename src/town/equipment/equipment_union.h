#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"

namespace Orvel {
class CommonEquipmentThumbnail;
class CommonPushButton;
class Text;
class UILocalizationText;
struct EquipmentEquipment;
} // namespace Orvel

namespace Orvel::Equipment {

/// The aura of a piece in a line: "Ace: Max Attack +60" or "Legend: Attack +2%". Empty, with a log, without aura.
std::string GetAuraParameterText(const EquipmentEquipment& model);

/// A piece of a union, with its name and level.
class UnionEquipmentThumbnailBase : public Component {
public:
    virtual void Setup(const Ref<EquipmentEquipment>& model);
    void SetLevelTextUnselected();
    const Ref<EquipmentEquipment>& Model() const { return model; }
    bool IsSet() const { return model != nullptr; }

protected:
    Handle<CommonEquipmentThumbnail> thumbnail;
    Handle<Text> nameText;
    Handle<UILocalizationText> levelText;
    FIELDS(thumbnail, nameText, levelText)

private:
    Ref<EquipmentEquipment> model;
};

/// The piece that receives the other aura; below its own aura it shows the one that will join.
class DestinationUnionEquipmentThumbnail final : public UnionEquipmentThumbnailBase {
public:
    void OnWake() override;
    void Setup(const Ref<EquipmentEquipment>& model) override;
    /// Shows the aura of the piece chosen to join, below its own.
    void ShowSource(const EquipmentEquipment& source);

private:
    Handle<Text> destinationParameterText;
    Handle<Text> sourceParameterText;
    FIELDS_WITH_BASE(UnionEquipmentThumbnailBase, destinationParameterText, sourceParameterText)
};

/// The slot of the piece to join in; a tap chooses it.
class SourceUnionEquipmentThumbnail final : public UnionEquipmentThumbnailBase {
public:
    void OnWake() override;
    void Setup(const Ref<EquipmentEquipment>& model) override;

    Ref<EquipmentEquipment> DestinationModel;
    /// A material was chosen in the selection that a tap here opened, and is shown.
    Stream<Signal> OnChosen() const { return chosen; }

private:
    Subject<Signal> chosen;
    Handle<CommonPushButton> thumbnailButton;
    Handle<EngineObject> emptyPlusIcon;
    Handle<EngineObject> note;
    Handle<Text> parameterText;
    FIELDS_WITH_BASE(UnionEquipmentThumbnailBase, thumbnailButton, emptyPlusIcon, note, parameterText)
};

} // namespace Orvel::Equipment

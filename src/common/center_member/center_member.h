#pragma once

#include "base/colour.h"
#include "engine/scene/engine_object.h"
#include "masterdata/units/unit.h"

namespace Orvel {

class ArchiveCharacterModel;
class Graphic;
class Text;
class UITextureLoader;
class UnitTypeIcon;

/// What a card of the carousel stands for.
class ICarouselMember {
public:
    virtual ~ICarouselMember() = default;
    virtual int CharacterId() const = 0;
    virtual std::string ImageDlcPath() const = 0;
    virtual std::string MovieRawAssetPath() const = 0;
};

/// A member who can be chosen as the centre.
class CenterMemberCellModel final : public ICarouselMember {
public:
    CenterMemberCellModel(Row<MainUnitData> mainUnit, bool isTutorial)
        : MainUnit(std::move(mainUnit)), IsTutorial(isTutorial)
    {
    }

    int CharacterId() const override { return MainUnit->CharacterId; }
    std::string ImageDlcPath() const override;
    std::string MovieRawAssetPath() const override;
    bool IsMatch(int characterId) const { return CharacterId() == characterId; }

    Row<MainUnitData> MainUnit;
    bool IsTutorial = false;
    bool IsCurrentMain = false;
};

/// A member's card.
class CommonCenterMember final : public Component {
public:
    /// Does nothing when it shows that picture already.
    void Setup(const CenterMemberCellModel& model);
    /// In the default colours, with her badge and the name of her rank, and with no type or centre mark.
    void Setup(const ArchiveCharacterModel& model);

    Color GetUnitTypeColor(UnitType unitType) const;

private:
    void ShowNames(int characterId, Color color);

    Handle<UnitTypeIcon> typeIcon;
    Handle<Graphic> frame;
    Handle<UITextureLoader> image;
    Handle<Text> nameLargeText;
    Handle<Text> nameSmallText;
    Handle<EngineObject> centerMark;
    Handle<EngineObject> badge;
    /// The name of her rank in the archive, in two parts.
    Handle<EngineObject> relation;
    Handle<Text> relationMainText;
    Handle<Text> relationSubText;
    Color colorDefaultFrame;
    Color colorStrength;
    Color colorIntelligenth;
    Color colorAgility;
    FIELDS(typeIcon, frame, image, nameLargeText, nameSmallText, centerMark, badge, relation, relationMainText,
           relationSubText, colorDefaultFrame, colorStrength, colorIntelligenth, colorAgility)

    std::string path;
};

} // namespace Orvel

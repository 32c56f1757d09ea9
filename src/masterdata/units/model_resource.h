#pragma once

#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(BodyType, Slender = 1, Glamorous);
NAMED_ENUM(ValidateCostumeBoneType, Mini = 1, Long, Panier, Pants);
NAMED_ENUM(AttachmentTarget, LeftHand, RightHand, BothHands, Head);

struct HairResourceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///hair/*hair_resource.xlsx#髪型リソース設定";
    int Id = 0;
    std::string HairResourceName;
    std::string FaceMaterialSettingName;
    FIELDS(Id, HairResourceName, FaceMaterialSettingName)
};

struct CostumeResourceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///costume/*costume_resource.xlsx#コスチュームリソース設定";
    int Id = 0;
    int CostumeId = 0;
    int CostumeResourceRelationId = 0;
    FIELDS(Id, CostumeId, CostumeResourceRelationId)
};

/// A costume's model and materials, which several costumes may share.
struct CostumeResourceRelationData : MasterRow {
    static constexpr std::string_view TableName = "xls:///costume/*costume_resource.xlsx#リソース関連付け設定";
    int Id = 0;
    std::string CostumeResourceName;
    std::string MaterialSettingName;
    Orvel::ValidateCostumeBoneType ValidateCostumeBoneType{};
    FIELDS(Id, CostumeResourceName, MaterialSettingName, ValidateCostumeBoneType)
};

/// The face and hair that one costume imposes on one member.
struct CustomCostumeFaceResourceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///costume/*costume_resource.xlsx#カスタムキャラクター顔設定";
    int CostumeResourceId = 0;
    int CharacterId = 0;
    std::string FaceResourceName;
    /// Empty when she keeps her hair style.
    std::string HairResourceName;
    FIELDS(CostumeResourceId, CharacterId, FaceResourceName, HairResourceName)
};

struct CharacterBodySettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///costume/*costume_resource.xlsx#メンバー体型設定";
    int CharacterId = 0;
    /// The scale of her model.
    float HeightCorrection = 0;
    Orvel::BodyType BodyType{};
    FIELDS(CharacterId, HeightCorrection, BodyType)
};

/// Something that a model holds or wears.
struct AccessoryData : MasterRow {
    static constexpr std::string_view TableName = "xls:///accessory.xlsx#accessory";
    int Id = 0;
    std::string Name;
    std::string ResourceName;
    Orvel::AttachmentTarget AttachmentTarget{};
    FIELDS(Id, Name, ResourceName, AttachmentTarget)
};

namespace CostumeResource {

struct CostumeResourceInfo {
    std::string CostumeResourceName;
    std::string CostumeMaterialSettingName;
    /// These two are absent unless the costume has a face of its own for this member.
    std::optional<std::string> FaceResourceName;
    std::optional<std::string> CustomHairResourceName;
};

/// Falls back on the avatar's default costume.
std::optional<CostumeResourceInfo> GetCostumeResourceInfo(int costumeId, int avatarId);

Row<CostumeResourceRelationData> GetCostumeResourceRelationData(int costumeId);
Row<CustomCostumeFaceResourceData> GetCustomCostume(int costumeResourceId, int avatarId);

} // namespace CostumeResource

namespace HairResource {

struct HairResourceInfo {
    std::string HairResourceName;
    std::string FaceMaterialSettingName;
};

/// Falls back on the avatar's default hair style.
std::optional<HairResourceInfo> GetHairResourceNames(int hairId, int avatarId);

} // namespace HairResource

} // namespace Orvel

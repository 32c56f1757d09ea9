#pragma once

#include "base/ref.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "network/apis/lottery/gacha_types.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvel {
struct GachaBackgroundDisplayInfo;
struct GachaDuplicationGachaDetail;
struct GachaPickup;
struct GachaPlayLimitInfo;
struct GachaRankupGachaDetail;
struct GachaRankupGachaLineupGroup;
struct GachaStepupGachaDetail;
struct GachaStepupGachaLineup;
struct GachaSwitchingGachaDetail;
struct GachaSwitchingGachaLineup;
struct MemoriaData;
struct SubUnitAvatarData;
} // namespace Orvel

namespace Orvel::Lottery {

class BalloonModel;
class BonusItemModel;
class CouponModel;
class LuckyBuffModel;
class PaymentModel;

/// A picture or movie behind the page.
class IGachaBackgroundDisplay {
public:
    virtual ~IGachaBackgroundDisplay() = default;
    virtual GachaBackgroundDisplayType BackgroundType() const = 0;
    virtual const std::string& ResourceId() const = 0;
};

class ImageGachaBackgroundDisplay : public IGachaBackgroundDisplay {
public:
    ImageGachaBackgroundDisplay(GachaBackgroundDisplayType type, std::string resourceId);

    GachaBackgroundDisplayType BackgroundType() const override { return type; }
    const std::string& ResourceId() const override { return resourceId; }

private:
    GachaBackgroundDisplayType type;
    std::string resourceId;
};

/// A member's movie, with her handwritten name over it.
class MovieGachaBackgroundDisplay : public IGachaBackgroundDisplay {
public:
    MovieGachaBackgroundDisplay(GachaBackgroundDisplayType type, std::string resourceId, Row<SubUnitAvatarData> avatar);

    GachaBackgroundDisplayType BackgroundType() const override { return type; }
    const std::string& ResourceId() const override { return resourceId; }
    const Row<SubUnitAvatarData>& Avatar() const { return avatar; }
    const std::string& NameImagePath() const { return nameImagePath; }

private:
    GachaBackgroundDisplayType type;
    std::string resourceId;
    Row<SubUnitAvatarData> avatar;
    std::string nameImagePath;
};

/// A member that a lineup features.
class PickUpAvatarModel {
public:
    explicit PickUpAvatarModel(int avatarId);

    int AvatarId = 0;
    /// Taken when made: she was closed, and the player held just the fragments that open her.
    bool IsFirstCollected = false;

    Row<SubUnitAvatarData> SubUnitAvatar() const;
    /// She may be drawn now: she is open, or the member before her in her sub unit is, or there is none.
    bool IsInteractable() const;

private:
    mutable std::optional<Row<SubUnitAvatarData>> subUnitAvatar;
};

/// A memoria whose fragments a lineup features.
class PickUpMemoriaModel {
public:
    explicit PickUpMemoriaModel(int memoriaFragmentId) : MemoriaFragmentId(memoriaFragmentId) {}

    int MemoriaFragmentId = 0;
    /// None when the fragment is not in the tables.
    Row<MemoriaData> Memoria() const;

private:
    mutable std::optional<Row<MemoriaData>> memoria;
};

/// One lineup: its pickup, and on a switching page its own prices and lucky buff.
class PickUpModel {
public:
    static constexpr int defaultLineupId = 1;

    PickUpModel(const GachaSwitchingGachaLineup& lineup, const GachaPlayLimitInfo* playLimit,
                const Ref<CouponModel>& couponModel);
    PickUpModel(const GachaStepupGachaLineup& lineup, const GachaStepupGachaDetail& detail);
    PickUpModel(const GachaRankupGachaLineupGroup& group, const GachaRankupGachaDetail& detail);
    explicit PickUpModel(const GachaDuplicationGachaDetail& detail);

    int LineupId = 0;
    /// The pickup is of a kind that this client knows.
    bool IsEnableItem = false;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    std::string Name;
    Ref<Lottery::BonusItemModel> BonusItemModel;
    Ref<Lottery::BalloonModel> BalloonModel;
    std::vector<Ref<PaymentModel>> PaymentModels;
    std::vector<Ref<IGachaBackgroundDisplay>> BackgroundDisplays;
    Ref<Lottery::LuckyBuffModel> LuckyBuffModel;
    bool IsExistTreasureChest = false;
    /// The pickup's own sub-unit memoria first.
    std::vector<int> SubUnitMemoriaIds;

    /// Only for a member's pickup.
    Ref<PickUpAvatarModel> AvatarModel() const;
    /// Only for a memoria fragment's.
    Ref<PickUpMemoriaModel> MemoriaModel() const;

    static bool CheckEnableItemType(int itemType);

private:
    void SetItemByGachaPickup(const GachaPickup& pickup);
    void SetBackgroundDisplays(const std::vector<Ref<GachaBackgroundDisplayInfo>>& displays);
    void SetSubUnitMemoriaIds(const GachaPickup& pickup, std::vector<int> ids);

    mutable Ref<PickUpAvatarModel> avatarModel;
    mutable Ref<PickUpMemoriaModel> memoriaModel;
};

/// The lineup groups of a page, and which lineup is chosen.
class PickUpListModel {
public:
    struct PickUpPublicRelationsTextInfo {
        std::string TitleText;
        std::string BodyText;

        bool IsTitleTextValid() const { return !TitleText.empty(); }
        bool IsBodyTextValid() const { return !BodyText.empty(); }
    };

    struct PickUpDetail {
        std::vector<Ref<PickUpModel>> Models;
        int LineupGroupId = 0;
        std::string PickupSelectBackgroundResourceName;
        std::optional<PickUpPublicRelationsTextInfo> PublicRelationsTextInfo;

        /// A choice among members of different rarity.
        bool CanChangeAvatarRarity() const;
        /// The first model; of members, the rarest that may be drawn, else the first.
        Ref<PickUpModel> DefaultSelectModel() const;
    };

    PickUpListModel(const GachaSwitchingGachaDetail& detail, const Ref<CouponModel>& couponModel);
    explicit PickUpListModel(const GachaStepupGachaDetail& detail);
    explicit PickUpListModel(const GachaRankupGachaDetail& detail);
    explicit PickUpListModel(const GachaDuplicationGachaDetail& detail);

    std::vector<Ref<PickUpDetail>> PickUpDetails;
    /// Empty on a page without groups.
    Ref<PickUpDetail> SelectPickUpDetail;
    Ref<PickUpModel> SelectPickUpModel;
    bool IsChange = false;

    std::vector<Ref<PickUpModel>> SelectPickUpModels() const;
    bool IsPickUpItem() const;

    void ChangePickupByItemId(Orvel::ItemType itemType, int itemId);
    void ChangePickupByLineupId(int lineupId);
    void ChangeDefaultPickupByLineupGroupId(int lineupGroupId);
    void ChangeStepupPickupByLineupGroupId(int lineupGroupId, Orvel::ItemType itemType, int itemId);
    /// 0 when the group is there; else selects the first group and answers its id, or 0 for none.
    int GetDefaultLineupGroupIdIfNeeded(int lineupGroupId);

private:
    void Initialize();
    void Select(const Ref<PickUpDetail>& detail, const Ref<PickUpModel>& model);
};

} // namespace Orvel::Lottery

#pragma once

#include "common/widgets/lists/carousel.h"
#include "engine/reactive/stream.h"
#include "engine/scene/lifetime.h"
#include "masterdata/cards/card_rarities.h"
#include "masterdata/units/unit_types.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/models/pickup_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class Canvas;
class CanvasGroup;
class CommonItemTypeThumbnail;
class CommonPushButton;
class InfiniteGridScroll;
class MemoriaRarityIcon;
class RectTransform;
class TweenAnimation;
class UILocalizationText;
class UITextureLoader;
struct MemoriaData;
enum class ItemType : int32_t;
struct GachaMenuMenuGroup;
} // namespace Orvel

namespace Orvel::Lottery {

class PickupSelectAnimation;

using PickUpDetail = PickUpListModel::PickUpDetail;

/// The rarities a lineup offers: one mark for each, lit when that rarity can be drawn.
class GachaPickupProvideRarity final : public Component {
public:
    struct Parameter {
        AvatarRarity avatarRarity{};
        MemoriaRarity memoriaRarity{};
        Handle<EngineObject> engineObject;
        FIELDS(avatarRarity, memoriaRarity, engineObject)
    };

    void Setup(const std::vector<AvatarRarity>& rarities);
    void Setup(const std::vector<MemoriaRarity>& rarities);

private:
    std::vector<Parameter> parameters;
    FIELDS(parameters)
};

/// What every pickup selection panel shares: opening, the end-of-term line, the back key, handing the choice to the
/// top, and closing a moment after the top has applied it.
class GachaPickupSelectBase : public Component {
public:
    /// `isTouchClose` false when the choice is forced; `isSelected` when the top reopens the panel on its return.
    void Setup(Ref<GachaMenuMenuGroup> menuGroup, std::vector<Ref<PickUpDetail>> pickupDetails,
               Ref<PickUpDetail> selectPickupDetail, bool isTouchClose, bool isSelected);
    void PlayAnimation();
    /// Puts the panel away at once, as when another lottery is loaded; the back key is the top's again.
    void Hide();
    void UpdateSelectPickupDetail(Ref<PickUpDetail> detail) { selectPickupDetail = std::move(detail); }
    bool IsEnableBackKey() const;
    bool IsSelected() const { return isSelected; }
    const Ref<PickUpDetail>& SelectPickupDetail() const { return selectPickupDetail; }
    /// The group the player chose, for the top to apply.
    Stream<PickupSelectMessage> OnPickupSelect() const { return pickupSelected; }

    void OnWake() override;
    void OnDestroy() override;

protected:
    const Ref<GachaMenuMenuGroup>& MenuGroup() const { return menuGroup; }
    const OptionalHandle<GachaPickupProvideRarity>& ProvideRarity() const { return provideRarity; }
    virtual void OnSetup() {}
    virtual void OnClickPickupSelect(int lineupGroupId);
    /// A cell of this panel's list was tapped.
    void HearCellTap(int lineupGroupId);
    void HandOver(int lineupGroupId) const { pickupSelected.Publish(PickupSelectMessage{lineupGroupId}); }
    const std::vector<Ref<PickUpDetail>>& PickupDetails() const { return pickupDetails; }

private:
    void OnClickClose();
    void CloseAnimation();
    void DelayClose();

    Handle<EngineObject> endAtRoot;
    Handle<UILocalizationText> endAtText;
    OptionalHandle<GachaPickupProvideRarity> provideRarity;
    OptionalHandle<EngineObject> touchCloseRoot;
    Handle<CommonPushButton> closeButton;
    /// The layer's own, unless given.
    OptionalHandle<Canvas> canvas;
    /// Played forward to show and backwards to hide.
    Handle<PickupSelectAnimation> pickupSelectAnimation;
    float delayCloseTime = 0.1f;
    FIELDS(endAtRoot, endAtText, provideRarity, touchCloseRoot, closeButton, canvas, pickupSelectAnimation,
           delayCloseTime)

    bool isTouchClose = false;
    bool isSelected = false;
    Subscription delayClose;
    Ref<GachaMenuMenuGroup> menuGroup;
    std::vector<Ref<PickUpDetail>> pickupDetails;
    Ref<PickUpDetail> selectPickupDetail;
    Subject<PickupSelectMessage> pickupSelected;
};

/// What the member and item cells share: a press is reported to their list, and the close message marks the group
/// chosen and ends their watch.
class GachaPickupSelectCellBase : public InfiniteGridCell {
public:
    void OnWake() override;
    void OnDestroy() override { DropSubscriptions(); }

protected:
    /// Shows the mark and listens for the close, once per set-up.
    void SetupSelection(int lineupGroupId, bool isSelected);

private:
    void Close(int lineupGroupId);
    void DropSubscriptions();

    Handle<CommonPushButton> button;
    Handle<EngineObject> selected;
    FIELDS(button, selected)

    int lineupGroupId = 0;
    std::vector<Subscription> subscriptions;
};

/// One lineup group of the member panel.
struct GachaPickupSelectMemberCellModel {
    Ref<PickUpDetail> pickupDetail;
    bool IsSelected = false;

    int LineupGroupId() const { return pickupDetail->LineupGroupId; }
};

/// A member of the carousel: her thumbnail and name, her fragments, and whether she is chosen.
class GachaPickupSelectMemberCell final : public GachaPickupSelectCellBase {
public:
    void Setup(const GachaPickupSelectMemberCellModel& model);

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> nameText;
    Handle<UILocalizationText> needFragmentText;
    FIELDS_WITH_BASE(GachaPickupSelectCellBase, thumbnail, nameText, needFragmentText)
};

/// The members to choose from; it goes round from `scrollStartCount` of them.
class GachaPickupSelectMemberCarousel final : public CommonCarouselBase<GachaPickupSelectMemberCell> {
public:
    void Setup(const std::vector<Ref<PickUpDetail>>& details, int selectLineupGroupId);
    int Count() const { return static_cast<int>(cellModels.size()); }
    /// The group of each cell tapped.
    Stream<int> OnGroupTapped() const;

private:
    void OnUpdateCell(Handle<GachaPickupSelectMemberCell> cell) override;

    int scrollStartCount = 7;
    FIELDS_WITH_BASE(Carousel, scrollStartCount)

    std::vector<GachaPickupSelectMemberCellModel> cellModels;
};

/// The panel of a lottery whose pickups are members: a press hands the choice over at once.
class GachaPickupSelectMember final : public GachaPickupSelectBase {
public:
    void OnWake() override;

protected:
    void OnSetup() override;

private:
    Handle<GachaPickupSelectMemberCarousel> carousel;
    Handle<UITextureLoader> backgroundImage;
    FIELDS_WITH_BASE(GachaPickupSelectBase, carousel, backgroundImage)
};

/// One lineup group of the item panel.
struct GachaPickupSelectItemCellModel {
    Ref<PickUpDetail> pickupDetail;
    bool IsSelected = false;

    int LineupGroupId() const { return pickupDetail->LineupGroupId; }
    ItemType GetItemType() const;
    int ItemId() const;
};

/// An item of the list: its thumbnail and name, and whether it is chosen.
class GachaPickupSelectItemCell final : public GachaPickupSelectCellBase {
public:
    void Setup(const GachaPickupSelectItemCellModel& model);

private:
    Handle<CommonItemTypeThumbnail> itemTypeThumbnail;
    Handle<UILocalizationText> nameText;
    FIELDS_WITH_BASE(GachaPickupSelectCellBase, itemTypeThumbnail, nameText)
};

/// The panel of every other lottery whose pickup can be chosen: a list of items. A rank-up lottery asks before it
/// moves to another group, since the server then keeps it there.
class GachaPickupSelectItem final : public GachaPickupSelectBase {
public:
    void OnWake() override;

protected:
    void OnSetup() override;
    void OnClickPickupSelect(int lineupGroupId) override;

private:
    bool IsRankup() const;

    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> commentText;
    Handle<InfiniteGridScroll> scroll;
    std::string titleLocalizationKey;
    std::string memoriaCommentLocalizationKey;
    std::string itemCommentLocalizationKey;
    std::string rankupTitleLocalizationKey;
    std::string rankupCommentLocalizationKey;
    std::string confirmDialogTitleLocalizationKey;
    std::string confirmDialogMessageLocalizationKey;
    std::string confirmDialogBackButtonLocalizationKey;
    std::string confirmDialogPrimaryButtonLocalizationKey;
    FIELDS_WITH_BASE(GachaPickupSelectBase, titleText, commentText, scroll, titleLocalizationKey,
                     memoriaCommentLocalizationKey, itemCommentLocalizationKey, rankupTitleLocalizationKey,
                     rankupCommentLocalizationKey, confirmDialogTitleLocalizationKey,
                     confirmDialogMessageLocalizationKey, confirmDialogBackButtonLocalizationKey,
                     confirmDialogPrimaryButtonLocalizationKey)

    std::vector<GachaPickupSelectItemCellModel> cellModels;
    /// A confirmed group change, handed over once the panel shows again.
    Subscription handOver;
};

/// One lineup group of the memoria panel.
struct GachaPickupSelectMemoriaCellModel {
    Ref<PickUpDetail> pickupDetail;
    bool IsSelected = false;

    int LineupGroupId() const { return pickupDetail->LineupGroupId; }
    /// None when the pickup is no memoria of the tables.
    Row<MemoriaData> Memoria() const;
};

/// A memoria of the carousel: its thumbnail, its fragments, and whether it is previewed. A press previews it and
/// tells the top where the carousel stands.
class GachaPickupSelectMemoriaCell final : public InfiniteGridCell {
public:
    void Setup(const GachaPickupSelectMemoriaCellModel& model);
    void ShowSelected(int selectLineupGroupId);
    void OnWake() override;

private:
    Handle<CommonItemTypeThumbnail> itemTypeThumbnail;
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> fragmentText;
    Handle<EngineObject> selected;
    FIELDS(itemTypeThumbnail, button, fragmentText, selected)

    int lineupGroupId = 0;
};

/// The memorias to preview; it goes round from `scrollStartCount` of them and starts at the previewed one.
class GachaPickupSelectMemoriaCarousel final : public CommonCarouselBase<GachaPickupSelectMemoriaCell> {
public:
    void Setup(const std::vector<Ref<PickUpDetail>>& details, int selectLineupGroupId);
    /// Marks that group previewed, in the cells shown too.
    void UpdateSelected(int selectLineupGroupId);
    int Count() const { return static_cast<int>(cellModels.size()); }
    /// The group of each cell tapped.
    Stream<int> OnGroupTapped() const;

private:
    void OnUpdateCell(Handle<GachaPickupSelectMemoriaCell> cell) override;

    int scrollStartCount = 4;
    FIELDS_WITH_BASE(Carousel, scrollStartCount)

    std::vector<GachaPickupSelectMemoriaCellModel> cellModels;
};

/// The panel of a memoria lottery: a press previews the memoria (photo, texts, event bonus); the close button hands
/// the previewed one over.
class GachaPickupSelectMemoria final : public GachaPickupSelectBase {
public:
    void OnWake() override;
    /// Set by the top from where the carousel last stood, before each set-up.
    int ResumeSelectLineupGroupId = 0;
    int SelectLineupGroupId() const { return selectLineupGroupId; }
    const Row<MemoriaData>& SelectMemoriaData() const { return selectMemoriaData; }
    /// The lineup group of each memoria pressed in the carousel: where the carousel stands now.
    Stream<int> OnCarouselChanged() const { return carouselChanged; }

protected:
    void OnSetup() override;
    void OnClickPickupSelect(int lineupGroupId) override;

private:
    Ref<PickUpDetail> FindDetail(int lineupGroupId) const;
    void SetupChangeSelectAnimation();
    void UpdateMemoriaInfo(const Row<MemoriaData>& memoria);
    void SetEventBonusInfo(int lineupGroupId);
    void LoadPhotoIfNeeded(int photoGroupId);
    void SetPhotoSize();
    void OpenDetail();

    Handle<MemoriaRarityIcon> memoriaRarityIcon;
    Handle<UILocalizationText> memoriaName;
    Handle<UILocalizationText> appealText;
    Handle<UILocalizationText> bonusText;
    Handle<UILocalizationText> eventName;
    Handle<UILocalizationText> eventBonusText;
    Handle<EngineObject> appealTitleObject;
    Handle<EngineObject> eventBonusTitleObject;
    Handle<EngineObject> eventNameRootObject;
    Handle<GachaPickupSelectMemoriaCarousel> carousel;
    Handle<UITextureLoader> textureLoader;
    Handle<CommonPushButton> detailButton;
    Handle<RectTransform> photoRoot;
    Handle<EngineObject> portraitRoot;
    Handle<EngineObject> landscapeRoot;
    Vector2 portraitSize{844, 1334};
    Vector2 landscapeSize{1334, 844};
    /// Fades the info out; played backwards, in again.
    Handle<TweenAnimation> changeSelectAnimation;
    Handle<CanvasGroup> changeSelectAnimationCanvasGroup;
    FIELDS_WITH_BASE(GachaPickupSelectBase, memoriaRarityIcon, memoriaName, appealText, bonusText, eventName,
                     eventBonusText, appealTitleObject, eventBonusTitleObject, eventNameRootObject, carousel,
                     textureLoader, detailButton, photoRoot, portraitRoot, landscapeRoot, portraitSize, landscapeSize,
                     changeSelectAnimation, changeSelectAnimationCanvasGroup)

    bool initializeChangeAnimation = false;
    Subject<int> carouselChanged;
    int selectLineupGroupId = 0;
    Row<MemoriaData> selectMemoriaData;
};

} // namespace Orvel::Lottery

#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "masterdata/table.h"
#include "town/member/training/training_item_model.h"

#include <functional>
#include <optional>

namespace Orvel {
class CommonItemTypeThumbnail;
class CommonLock;
class CommonPushButton;
class UILocalizationText;
struct UnitTrainingData;
} // namespace Orvel

namespace Orvel::Training {

/// The position of an item button, and the rank it stands for.
struct TrainingItemIndexModel {
    explicit TrainingItemIndexModel(int index) : Index(index), TrainingItemRank(ToTrainingItemRank(index)) {}
    int Index;
    Training::TrainingItemRank TrainingItemRank;
};

/// The item one rank spends on the member being trained: her own item, the rank's priority item or its standard one.
class TrainingItemButton final : public Component {
public:
    void Setup(int characterId);
    /// Chooses again from what the player holds now.
    void UpdateSelectedItem();
    void UpdateTexts();
    void UpdateThumbnail();
    void UpdatePossessionText();
    void UpdateState();
    void UpdateInteractableVIPLevelItems();
    void SetGrayout(bool isGrayout);
    void SetInteractable(bool isInteractable);
    void SetActiveSelectFrame(bool isActive);
    /// Spends locally, ahead of the server.
    void UpdateUseItem(int executionCount);

    const Ref<TrainingItemModel>& SelectedItem() const { return selectedItem; }
    Training::TrainingItemRank TrainingRank() const { return trainingItemRank; }
    bool CanUseItem() const { return canUseItem; }
    std::string Name() const;
    bool IsLock() const { return isLock; }

    std::function<void(TrainingItemIndexModel)> OnChangeSelectedItem;

    void OnWake() override;

private:
    void UpdateHalfMask();

    Training::TrainingItemRank trainingItemRank = Training::TrainingItemRank::C;
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<EngineObject> possessionLabel;
    Handle<UILocalizationText> possessionValueText;
    Handle<EngineObject> selectFrame;
    Handle<UILocalizationText> nameText;
    Handle<EngineObject> stoneGroup;
    Handle<UILocalizationText> stoneValueText;
    Handle<EngineObject> moneyGroup;
    Handle<UILocalizationText> moneyValueText;
    Handle<EngineObject> coinGroup;
    Handle<UILocalizationText> coinValueText;
    Handle<CommonPushButton> pushButton;
    Handle<EngineObject> fullGrayoutMask;
    Handle<EngineObject> halfGrayoutMask;
    Handle<EngineObject> lockObject;
    Handle<CommonLock> commonLock;
    Color valueDefaultColor = Color::FromBytes(131, 120, 138);
    Color valueLackColor = Color::FromBytes(214, 97, 132);
    Color valueNeedNumDefaultColor = Color::White();
    FIELDS(trainingItemRank, itemThumbnail, possessionLabel, possessionValueText, selectFrame, nameText, stoneGroup,
           stoneValueText, moneyGroup, moneyValueText, coinGroup, coinValueText, pushButton, fullGrayoutMask,
           halfGrayoutMask, lockObject, commonLock, valueDefaultColor, valueLackColor, valueNeedNumDefaultColor)

    Row<UnitTrainingData> trainingData;
    Ref<TrainingItemModel> selectedItem;
    std::optional<int> characterItemId;
    bool isLock = false;
    int vipCondition = 0;
    bool canUseItem = false;
};

/// The four item buttons, ranks C to S, of which one is selected.
class TrainingMemberItemButtons final : public Component {
public:
    void Setup(int characterId);
    void SetActiveSelectFrame(int index);
    void SetActiveSelectFrame() { SetActiveSelectFrame(currentIndex); }
    void SetGrayoutMaskOfItems(bool isGrayout);
    void SetInteractableItems(bool isInteractable);
    void UpdateItems(TrainingItemRank selectedRank, int executionCount);
    void UpdateItemsTexts();
    void UpdateSelectedItem();
    void UpdateItemByUpdatedWallet();

    Ref<TrainingItemModel> SelectedItem() const;
    std::string SelectedTrainingName() const;
    /// -1 while no button can pay.
    int MarkedIndex() const { return markedIndex; }
    /// A button took the selection.
    Stream<> OnItemSelected() const { return itemSelected; }

private:
    void SetupSelectButtonIndex();
    void OnSelect(TrainingItemIndexModel index);

    std::vector<Handle<TrainingItemButton>> trainingItemButtons;
    FIELDS(trainingItemButtons)

    int currentIndex = 0;
    int markedIndex = -1;
    Subject<> itemSelected;
};

/// Coin and money, counting down as training spends them ahead of the server.
class TrainingWalletContents final : public Component {
public:
    struct TrainingWalletItem {
        Orvel::ItemType ItemType{};
        int64_t Possession = 0;
    };

    void UpdateWallets(bool isActive, const std::vector<TrainingWalletItem>& items, bool isAnimated);

private:
    struct WalletContent {
        Handle<UILocalizationText> Text;
        int64_t CurrentValue = 0;
        /// What the last count runs to: the current value once it has finished.
        int64_t TargetValue = 0;
        Lifetime counting;
    };
    void OnUpdateValues(WalletContent& content, int64_t target, bool isAnimated);

    Handle<UILocalizationText> coinValueText;
    Handle<UILocalizationText> moneyValueText;
    float countAnimDuration = 1;
    FIELDS(coinValueText, moneyValueText, countAnimDuration)

    WalletContent coin;
    WalletContent money;
};

} // namespace Orvel::Training

#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "network/apis/cards/limited_type.h"

namespace Orvel {

class CommonMemoriaBonus;
class CommonPushButton;
class MemoriaThumbnail;
class UILocalizationText;
struct MemoriaMemoria;

namespace Memoria {

/// The head of every view that shows one card: its picture, level and score, its bonus mark, and buttons for its
/// awakening bonus, its awakenings, its photo and whether it is the favourite of its slot type.
class MemoriaDialogBase final : public Component {
public:
    void Setup(const Ref<MemoriaMemoria>& model, bool isFragment, bool isOtherPlayer, LimitedType limitedType);
    void UpdateFavoriteButtons(bool isFavorite);
    /// For good: later set-ups keep them hidden.
    void DisableFavoriteButtons();
    /// `isChangeFavorite` says that the mark comes from another card of the slot type.
    void RequestMemoriaChangeFavorite(bool isChangeFavorite);

    void OnWake() override;

private:
    void LockFavoriteButtons();
    void OnClickAwakening();
    void OnClickInformation();
    void OnClickExpandingButton();
    void OnClickFavoriteButton();

    Handle<MemoriaThumbnail> thumbnail;
    Handle<UILocalizationText> levelText;
    Handle<UILocalizationText> scoreText;
    Handle<CommonPushButton> thumbnailButton;
    Handle<CommonPushButton> awakeningButton;
    Handle<CommonPushButton> informationButton;
    Handle<CommonPushButton> expandingButton;
    Handle<CommonPushButton> favoriteOnButton;
    Handle<CommonPushButton> favoriteOffButton;
    Handle<CommonMemoriaBonus> commonMemoriaBonus;
    std::string titleLocalization;
    std::string emptyLocalization;
    std::string backLocalization;
    FIELDS(thumbnail, levelText, scoreText, thumbnailButton, awakeningButton, informationButton, expandingButton,
           favoriteOnButton, favoriteOffButton, commonMemoriaBonus, titleLocalization, emptyLocalization,
           backLocalization)

    Ref<Shared> lockButtonClickLocker;
    Ref<MemoriaMemoria> currentModel;
    bool isEmpty = false;
    bool canDisplayPhoto = false;
    bool isFragment = false;
    bool shouldDisableFavoriteButton = false;
};

} // namespace Memoria
} // namespace Orvel

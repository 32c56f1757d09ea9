#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "town/other_player/party/other_player_party_properties.h"
#include "view/view_layer.h"

namespace Orvel::OtherPlayer::Party {

/// Chooses the mode of another player's deck to look at.
class TownOtherPlayerPartyContentsSelectDialog final
    : public ViewLayerOf<TownOtherPlayerPartyContentsSelectProperties> {
public:
    /// A mode that the dialog offers, and the place of its button in the group.
    struct ButtonInfo {
        Orvel::GameMode GameMode = GameMode::stage;
        int Index = 0;
        FIELDS(GameMode, Index)
    };

private:
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] {
            const auto result = New<PopTownOtherPlayerPartyContentsSelectProperties>();
            result->GameMode = selectedGameMode;
            PopOwnView(result);
        });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                Apply();
        });
        dialog->Open();

        // A mode that no button offers still comes back as it went in, so the party asks for nothing new.
        selectedGameMode = GetProperties()->GameMode;
        const auto offered =
            TryFirst(buttonInfoList, [&](const ButtonInfo& info) { return info.GameMode == selectedGameMode; });
        if (!offered) {
            LogError("Unsupported GameMode {0}.", ToInt(selectedGameMode));
            return;
        }
        buttonGroup->SelectedIndex(offered->Index);
    }

    void Apply()
    {
        const int index = IndexOf(buttonGroup->Buttons(), buttonGroup->SelectButton());
        if (const auto chosen = TryFirst(buttonInfoList, [&](const ButtonInfo& info) { return info.Index == index; }))
            selectedGameMode = chosen->GameMode;
        dialog->Close();
    }

    std::vector<ButtonInfo> buttonInfoList;
    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButtonGroup> buttonGroup;
    FIELDS(buttonInfoList, dialog, buttonGroup)

    Orvel::GameMode selectedGameMode = GameMode::stage;
};

REGISTER_COMPONENT(TownOtherPlayerPartyContentsSelectDialog);

} // namespace Orvel::OtherPlayer::Party

#pragma once

#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "view/view_layer.h"

namespace Orvel {

/// What the screens of both kinds of daily campaign have: the paid coins on show, the small print, and a way out.
template <class Arguments>
class CampaignLayer : public ViewLayerOf<Arguments> {
protected:
    /// `disclaimerKey` is the start of the keys of the small print.
    void BindFrame(const std::string& disclaimerKey)
    {
        closeButton->OnClickUp().Subscribe(this, [this] { this->PopView(); });
        disclaimerButton->OnClickUp().Subscribe(this, [this, disclaimerKey] { OnClickDisclaimer(disclaimerKey); });
    }

    /// The small print, in a box of its own.
    void OnClickDisclaimer(const std::string& disclaimerKey)
    {
        const auto box = New<CommonDialogProperties>();
        box->SetTitle(LocalizationText::Get(disclaimerKey + "-Title"));
        box->SetMessage(LocalizationText::Get(disclaimerKey + "-Message"));
        box->SetMessageAlignment(TextAnchor::MiddleLeft);
        box->SetBackButton(LocalizationText::Get("dialog_button_close"));
        ViewLayer::Director().Push(ViewNames::CommonDialog, box);
    }

    void OnLayerAppear() override { ActivateWalletBar({ItemType::paid_coin}, hasWalletBackground); }
    void OnLayerDisappear() override { DeactivateWalletBar(); }

    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> disclaimerButton;
    bool hasWalletBackground = true;
    FIELDS(closeButton, disclaimerButton, hasWalletBackground)
};

} // namespace Orvel

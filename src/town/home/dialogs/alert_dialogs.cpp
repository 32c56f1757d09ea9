/*
 * Shows the player's warnings in a scrolling list and opens any one of them in a dialog of its
 * own. The list is filled from the home entity once the dialog has opened, and each cell formats
 * its warning's time and text into a single string. That finished string is what the detail dialog
 * receives, so it needs no access to the entity.
 */
#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "network/entities/player/home_entity.h"
#include "town/home/dialogs/home_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The beginning of one warning, with a button for the rest.
class AlertMessageCell final : public InfiniteGridCell {
public:
    void Setup(const PlayerWarningMessage& warning)
    {
        // A time that cannot be parsed becomes a default DateTime, so the warning's text is still
        // shown.
        const DateTime sentAt = DateTime::TryParse(warning.inserted_at).value_or(DateTime());
        messageText->SetText(LocalizationText::Format("TownAlertDialogLayer-Messages",
                                                      ServerDateTime::MoveToServerTimeZone(sentAt), warning.text));
    }

    void OnClickDetail()
    {
        // Hands on the text as the cell holds it, with the time already in it, so Setup must have
        // run first.
        const auto detail = New<AlertMessageProperties>();
        detail->SetMessage(messageText->GetText());
        ViewDirector::Current().Push(ViewNames::TownAlertMessageDialog, detail);
    }

private:
    Handle<Text> messageText;
    FIELDS(messageText)
};

/// The warnings that the operators have sent to the player.
class TownAlertDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        const auto home = EntityRepository::Get<HomeEntity>();
        scroll->Initialize();

        // Any button only closes the dialog; the view is popped later, from OnClosed.
        dialog->OnClickButton().Subscribe(this, [this](ButtonType) { dialog->Close(); });
        // The entity is captured by copy, as both lambdas run after this method has returned. The
        // timestamp is recorded here too, so it is not touched if the dialog never opens.
        dialog->OnOpened().Subscribe(this, [this, home] {
            scroll->BindCells(Count(home->PlayerAlertMessages), [home](InfiniteGridCell& cell) {
                // The cast is to a reference, so a cell of another type throws instead of being
                // skipped.
                dynamic_cast<AlertMessageCell&>(cell).Setup(*At(home->PlayerAlertMessages, cell.Index()));
            });
            home->OpenAlertDialogTimestamp();
        });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(dialog, scroll)
};

/// One warning in full.
class TownAlertMessageDialogLayer final : public ViewLayerOf<AlertMessageProperties> {
    void OnLayerAppearOnce() override
    {
        messageText->SetText(GetProperties()->Message());
        dialog->OnClickButton().Subscribe(this, [this](ButtonType) { dialog->Close(); });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> messageText;
    FIELDS(dialog, messageText)
};

} // namespace

REGISTER_COMPONENT(AlertMessageCell);
REGISTER_METHOD(AlertMessageCell, OnClickDetail);
REGISTER_COMPONENT(TownAlertDialogLayer);
REGISTER_COMPONENT(TownAlertMessageDialogLayer);

} // namespace Orvel

#pragma once

#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/sort_panel.h"
#include "view/view_layer.h"

namespace Orvel {

/// Opens a sort dialog whose list keeps its choice under `viewName`. Applying stores the choice and answers an `Exit`
/// that says whether it changed; closing any other way answers nothing.
template <class Exit>
void OpenSortDialog(ViewLayer& layer, CommonSortList& sortList, CommonUniqueDialog& dialog, Ref<Exit>& exitProperties,
                    const std::string& viewName)
{
    sortList.Initialize(viewName);
    dialog.OnClickButton().Subscribe(&layer, [&sortList, &dialog, &exitProperties](ButtonType type) {
        if (type != ButtonType::Normal1)
            return;
        sortList.SaveSortData();
        exitProperties = New<Exit>();
        exitProperties->SetIsChanged(sortList.IsChanged());
        dialog.Close();
    });
    dialog.OnClosed().Subscribe(&layer, [&layer, &exitProperties] { layer.Director().Pop(exitProperties); });
    dialog.Open();
}

} // namespace Orvel

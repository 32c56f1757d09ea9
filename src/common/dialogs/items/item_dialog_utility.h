#pragma once

#include "engine/scene/handle.h"

#include <string>
#include <vector>

namespace Orvel {

class Component;
class View;
struct ItemConvertedItem;
struct ItemUpdatedItem;
struct SubUnitMemoriaSubUnitMemoria;

/// The dialogs that follow an answer which granted items. Titles and bodies are given as localisation keys.
namespace ItemDialogUtility {

using UpdatedItems = std::vector<Ref<ItemUpdatedItem>>;
using ConvertedItems = std::vector<Ref<ItemConvertedItem>>;
using OpenedMemorias = std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>;

inline bool IsUpdated(const UpdatedItems& updated)
{
    return !updated.empty();
}

/// Lists what was gained. Empty, after an error in the log, for no items.
Ref<View> CreateReceivedView(const UpdatedItems& updated, const std::string& titleKey, const std::string& bodyKey,
                             bool isHideTooltipDetailButton = false);

/// Each of these is empty when it would have nothing to show. The first presents the cards as newly opened.
Ref<View> CreateGetMemoriaView(const OpenedMemorias& opened);
Ref<View> CreateGetMusicView(const UpdatedItems& updated);
Ref<View> CreateGetMovieView(const UpdatedItems& updated);
Ref<View> CreateGetPhotoSelectView(const UpdatedItems& updated);
Ref<View> CreateConvertView(const ConvertedItems& converted, const std::string& titleKey, const std::string& bodyKey);

/// The views of the flow below, for a caller with a queue of its own.
std::vector<Ref<View>> CreateViews(const UpdatedItems& updated, const std::string& receivedTitleKey,
                                   const std::string& receivedBodyKey, const ConvertedItems& converted,
                                   const std::string& convertedTitleKey, const std::string& convertedBodyKey,
                                   const OpenedMemorias& opened);

/// Downloads what the new items need. Then shows, one after another, the opened memoria, the music, the movie, the
/// photos, the conversions, and last all that was received.
void StartGetFlow(const UpdatedItems& updated, const std::string& receivedTitleKey, const std::string& receivedBodyKey,
                  const ConvertedItems& converted = {}, const std::string& convertedTitleKey = {},
                  const std::string& convertedBodyKey = {}, const OpenedMemorias& opened = {});
/// The same with the caller's own last view, which may be empty.
void StartGetFlow(const Ref<View>& receivedView, const UpdatedItems& updated, const ConvertedItems& converted = {},
                  const std::string& convertedTitleKey = {}, const std::string& convertedBodyKey = {},
                  const OpenedMemorias& opened = {});

/// Opens the entry form of the ticket's prize draw in the browser, or says that there is none at present.
void OnActionLotteryTicketCampaignForm(Handle<Component> caller, int itemId);

} // namespace ItemDialogUtility

} // namespace Orvel

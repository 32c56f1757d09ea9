#pragma once

#include "content/download/download_information.h"
#include "engine/scene/component.h"

/// What the title does to the content on the device before it lets the player in.
namespace Orvel::TitleContent {

/// "-2023" for the content version "v5_20230401". Empty for a version with no underscore.
std::string VersionTag(std::string_view indexVersion);

/// Deletes each directory of raw files that the master data has marked as stale since the last time. `blocker` blocks
/// taps meanwhile.
Routine ClearDlcIfNeeded(Handle<Component> blocker);

/// What the player owns, or will meet at once in town, and the device lacks. Each file is listed once.
DownloadList GetOtherDownloadInformation();

} // namespace Orvel::TitleContent

#pragma once

#include <array>
#include <string_view>

namespace Orvel::ScenarioConstants {

/// The parameter that receives the tutorial player's name.
inline constexpr std::string_view PlayerNameParam = "PLAYER_NAME";
/// Put in front of a chosen answer in the backlog.
inline constexpr std::string_view BacklogSelect = "Select:";
/// A row is searched for a command only when it has more cells than this.
inline constexpr int RowMinLength = 1;
/// The settings chapter that every scene is loaded with.
inline constexpr std::string_view CommonSettingsFileName = "CommonSettings";
/// The kinds of scenario file, which the developers' scenario test offers.
inline constexpr std::array<std::string_view, 5> ScenarioCategoryTypes = {"Tutorial", "Home", "AreaEvent", "MainStory",
                                                                          "TestStory"};

} // namespace Orvel::ScenarioConstants

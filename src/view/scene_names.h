#pragma once

#include <string_view>

/// The scenes that the client switches between, and the title's own layer, which its loader falls back on.
namespace Orvel::Names::Scenes {

inline constexpr std::string_view Bootstrap = "Bootstrap";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view Title = "Title";
inline constexpr std::string_view TitleTopLayer = "TitleTopLayer";
inline constexpr std::string_view Town = "Town";
inline constexpr std::string_view Tutorial = "Tutorial";

} // namespace Orvel::Names::Scenes

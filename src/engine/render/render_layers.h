#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

/// The 32 render layers by name. An object sits on one (`EngineObject::SetRenderLayer`); cameras, lights and effects
/// choose what they touch by a mask with a bit for each.
namespace Orvel::RenderLayers {

inline constexpr int32_t Count = 32;
inline constexpr int32_t Default = 0;
inline constexpr int32_t UI = 1;
inline constexpr int32_t Stage = 2;
inline constexpr int32_t Unit = 3;
/// "Unit0" to "Unit5", one for each stage position.
inline constexpr int32_t FirstUnitPosition = 4;
inline constexpr int32_t UnitPositionCount = 6;
inline constexpr int32_t Hide = 10;
inline constexpr int32_t RenderingUnit = 11;
inline constexpr int32_t Reflection = 12;

/// The layer of that name, or -1 when no layer has it.
int32_t NameToLayer(std::string_view name);
/// The same, but a new name takes the first layer without one. Throws when none is left.
int32_t Named(std::string_view name);
/// Empty for a layer without a name, and for a number out of range.
std::string_view LayerToName(int32_t layer);
/// The bits of the named layers. A name that no layer has adds nothing.
int32_t GetMask(std::initializer_list<std::string_view> names);
/// The bit of one layer, or 0 out of range.
int32_t Bit(int32_t layer);
bool Contains(int32_t mask, int32_t layer);

} // namespace Orvel::RenderLayers

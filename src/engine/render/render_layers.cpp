/*
 * Maps layer names to numbers through one table of 32 slots, where the index is the layer number
 * and an empty string marks a free slot. Lookups leave the table alone; Named alone fills slots,
 * and a filled slot is not renamed or freed, so a number stays good once given out. Masks are
 * built from the same numbers, one bit for each layer.
 */
#include "engine/render/render_layers.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <string>

namespace Orvel::RenderLayers {
namespace {

/// The layers that the engine and the stages rely on keep their numbers; other names take free ones as they come.
std::array<std::string, Count>& Names()
{
    // The order must match the constants in the header: "Hide" sits at index 10. The first new
    // name takes 13.
    static std::array<std::string, Count> names{"Default",   "UI",    "Stage", "Unit",  "Unit0", "Unit1",
                                                "Unit2",     "Unit3", "Unit4", "Unit5", "Hide",  "RenderingUnit",
                                                "Reflection"};
    return names;
}

} // namespace

int32_t NameToLayer(std::string_view name)
{
    // An empty name would otherwise match the first free slot.
    if (name.empty())
        return -1;
    const std::array<std::string, Count>& names = Names();
    for (int32_t layer = 0; layer < Count; ++layer) {
        if (names[layer] == name)
            return layer;
    }
    return -1;
}

int32_t Named(std::string_view name)
{
    if (const int32_t layer = NameToLayer(name); layer >= 0)
        return layer;
    if (name.empty())
        throw std::invalid_argument("A render layer needs a name");
    std::array<std::string, Count>& names = Names();
    for (int32_t layer = 0; layer < Count; ++layer) {
        if (names[layer].empty()) {
            names[layer] = name;
            return layer;
        }
    }
    throw std::length_error(fmt::format("No render layer is left for '{}'", name));
}

std::string_view LayerToName(int32_t layer)
{
    return layer >= 0 && layer < Count ? std::string_view(Names()[layer]) : std::string_view();
}

// Layers 1 and 2, "UI" and "Stage", give 2 | 4 = 6. An unknown name becomes -1, for which Bit
// returns 0.
int32_t GetMask(std::initializer_list<std::string_view> names)
{
    int32_t mask = 0;
    for (const std::string_view name : names)
        mask |= Bit(NameToLayer(name));
    return mask;
}

// The shift is unsigned so that layer 31 can use the sign bit; its mask is negative, so test masks
// against 0 with != rather than >.
int32_t Bit(int32_t layer)
{
    return layer >= 0 && layer < Count ? static_cast<int32_t>(1u << layer) : 0;
}

bool Contains(int32_t mask, int32_t layer)
{
    return (mask & Bit(layer)) != 0;
}

} // namespace Orvel::RenderLayers

/*
 * Describes what the common tooltip is asked to show and where. The base record covers content
 * found by a type and an id, and the derived records add content that does not fit those fields. A
 * separate flag message governs whether the tooltip may open, and another only places an effect.
 */
#pragma once

#include "base/enum.h"
#include "engine/scene/handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace Orvel {

class RectTransform;
enum class ItemType : int32_t;

NAMED_ENUM(TooltipType, Item, BattleUnitState, GuildIcon, DropEquipment);

/// Allows or forbids the opening of the common tooltip.
struct EnableCommonTooltipOpenFlagMessage {
    bool IsEnableOpen = false;
};

/// Opens the common tooltip beside `Parent`. The tooltip tells the derived records apart by their class.
struct ActiveCommonTooltipMessage {
    ActiveCommonTooltipMessage() = default;
    // An omitted offset is stored as zero, so a reader of `Offset` needs no case for a missing
    // one.
    ActiveCommonTooltipMessage(Handle<RectTransform> parent, Orvel::TooltipType tooltipType, int id,
                               Orvel::ItemType itemType, std::optional<glm::vec2> offset = {}, bool isDetail = false)
        : Parent(std::move(parent)),
          TooltipType(tooltipType),
          Id(id),
          ItemType(itemType),
          Offset(offset.value_or(glm::vec2(0))),
          IsDetail(isDetail)
    {
    }
    // Being virtual, it makes the record polymorphic, which lets a receiver that holds the base
    // find the derived class at run time.
    virtual ~ActiveCommonTooltipMessage() = default;

    Handle<RectTransform> Parent;
    // Qualified because the member has the same name as its type and hides it inside the class.
    Orvel::TooltipType TooltipType{};
    int Id = 0;
    Orvel::ItemType ItemType{};
    glm::vec2 Offset{};
    /// Offers the detail button.
    bool IsDetail = false;
};

struct ActiveBattleSkillTooltipMessage : ActiveCommonTooltipMessage {
    // The base's type, id and item type are filled with empty values and say nothing about the
    // skill, so the class must be checked before they are read.
    ActiveBattleSkillTooltipMessage(Handle<RectTransform> parent, int64_t id, int skillLevel,
                                    std::optional<glm::vec2> offset = {})
        : ActiveCommonTooltipMessage(std::move(parent), {}, 0, {}, offset), BattleSkillId(id), SkillLevel(skillLevel)
    {
    }

    // Kept apart from the base's `Id`, which is an `int` and could not hold every 64-bit id.
    int64_t BattleSkillId;
    int SkillLevel;
};

struct ActiveDirectTextSettingTooltipMessage : ActiveCommonTooltipMessage {
    ActiveDirectTextSettingTooltipMessage(Handle<RectTransform> parent, std::string title, std::string description,
                                          std::optional<glm::vec2> offset = {})
        : ActiveCommonTooltipMessage(std::move(parent), {}, 0, {}, offset),
          Title(std::move(title)),
          Description(std::move(description))
    {
    }

    std::string Title;
    std::string Description;
};

/// Plays the triangle tap effect.
struct ActiveCommonTriangleAnimationMessage {
    glm::vec3 Position{};
};

} // namespace Orvel

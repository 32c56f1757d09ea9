/*
 * Keeps the five colours of the message log with their defaults, names them as JSON fields, and
 * turns each into text for colour tags. The player's default bytes A3, E8 and FF, for instance,
 * become the digits A3E8FF.
 */
#pragma once

#include "base/colour.h"
#include "base/json/fields.h"

namespace Orvel::Battle {

/// The colours of the message log. The texts are six hexadecimal digits, for colour tags.
struct BattleSetting {
    Color playerLogColor = Color::FromBytes(0xA3, 0xE8, 0xFF);
    Color enemyLogColor = Color::FromBytes(0xF7, 0x95, 0xB3);
    Color damageLogColor = Color::FromBytes(0xFF, 0xFB, 0x8D);
    Color recoveryLogColor = Color::FromBytes(0x8D, 0xFF, 0x9D);
    Color skillLogColor = Color::FromBytes(0xE5, 0xB4, 0xFF);
    // A new colour has to be named here as well as declared, or the field list passes it over.
    FIELDS(playerLogColor, enemyLogColor, damageLogColor, recoveryLogColor, skillLogColor)

    std::string PlayerLogColorString() const { return ToHtmlStringRGB(playerLogColor); }
    std::string EnemyLogColorString() const { return ToHtmlStringRGB(enemyLogColor); }
    std::string DamageLogColorString() const { return ToHtmlStringRGB(damageLogColor); }
    std::string RecoveryLogColorString() const { return ToHtmlStringRGB(recoveryLogColor); }
    std::string SkillLogColorString() const { return ToHtmlStringRGB(skillLogColor); }
};

} // namespace Orvel::Battle

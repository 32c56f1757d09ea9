#pragma once

#include <string_view>

namespace Orvel {

/// Loads a pack of just these rows, written as in a `*.table` file. Every other table is empty.
void LoadMasterData(std::string_view tables);

/// Loads the sample game's pack. A table that `replacements` has rows for holds those alone.
void LoadSampleMasterData(std::string_view replacements = {});

/// The sample's members, but Hinata's archive opens only in the future: she has no record of trust meanwhile.
inline constexpr std::string_view HinatasArchiveOpensLater = R"(
    [Character]
    Id | Name            | Phonetic        | Generation | OpenArchiveAt       | VoiceSettingId>VoiceSetting
    1  | Aoi Kirisawa    | aoi kirisawa    | 1          |                     | 1
    2  | Hinata Morizono | hinata morizono | 1          | 2099-01-01 00:00:00 | 2
    3  | Sakura Tokiwa   | sakura tokiwa   | 1          |                     | 3
    4  | Yuzu Hanamori   | yuzu hanamori   | 1          |                     | 4
    5  | Rin Amagase     | rin amagase     | 2          |                     | 5
    6  | Sumire Kagurai  | sumire kagurai  | 2          |                     | 6
    7  | Noa Tsukishiro  | noa tsukishiro  | 2          |                     | 7
    8  | Akane Hibino    | akane hibino    | 2          |                     | 8
    9  | Mio Shirasagi   | mio shirasagi   | 3          |                     | 9
    10 | Kaede Fujinami  | kaede fujinami  | 3          |                     | 10
    11 | Koharu Nanase   | koharu nanase   | 3          |                     | 11
    12 | Luna Mizuhara   | luna mizuhara   | 3          |                     | 12)";

} // namespace Orvel

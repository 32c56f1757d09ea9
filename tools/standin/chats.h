#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// The lines of the deleted accounts' characters (`NoteCharacterDeleted`) go from every chat: a line names her and
/// opens a profile that is no longer anybody's. A chat that is first read later, from the sample's lines, shows none
/// of theirs either. A line posted after them takes a serial number above those of the lines taken out, so that no
/// client that read them takes it for one that it holds.
void TakeBackHerLines(Call& call);

} // namespace Orvel::StandIn

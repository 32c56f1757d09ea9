/*
 * Announces changes to memoria: an addition carries the whole record, the other updates at most an
 * id.
 */
#pragma once

#include "base/ref.h"

namespace Orvel {

struct MemoriaMemoria;

struct AddMemoriaMessage {
    Ref<MemoriaMemoria> Memoria;
};

struct UpdateMemoriaMessage {
    int MemoriaId = 0;
};

struct UpdateMemoriaMissionMessage {
    int MissionId = 0;
};

struct UpdateMemoriaFragmentMessage {};

struct UpdateSubUnitMemoriaMessage {
    int SubUnitMemoriaId = 0;
};

} // namespace Orvel

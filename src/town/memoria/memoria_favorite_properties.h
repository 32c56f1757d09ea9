#pragma once

#include "view/properties.h"

namespace Orvel::Memoria {

/// For "TownMemoriaChangeFavoriteDialog", which asks whether the favourite of a slot type is to be another card.
class TownMemoriaChangeFavoriteDialogProperties : public Properties {
public:
    BAG_ENTRY(int, CurrentFavoriteMemoriaId, "KeyCurrentFavoriteMemoriaId")
};

class PopTownMemoriaChangeFavoriteDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsChangeFavorite, "KeyIsChangeFavorite")
};

} // namespace Orvel::Memoria

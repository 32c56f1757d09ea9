#pragma once

#include "masterdata/error_table.h"

#include <array>

namespace Orvel::Friend {

struct Constants {
    static constexpr int MaxBlockCount = 100;
    /// After these what the screen shows of a relation is stale: it is loaded again.
    static constexpr std::array RefreshErrors{
        ErrorNameType::OrvelFriendCannotRemoveFriendError, ErrorNameType::OrvelFriendCannotCancelRequestError,
        ErrorNameType::OrvelFriendCannotAcceptRequestError, ErrorNameType::OrvelFriendCannotRejectRequestError};

    static bool IsRefreshError(const ErrorData& error)
    {
        for (const ErrorNameType name : RefreshErrors)
            if (MatchErrorNameType(error.Name, name))
                return true;
        return false;
    }
};

} // namespace Orvel::Friend

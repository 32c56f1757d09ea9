#pragma once

#include "masterdata/item_type.h"

#include <glm/vec2.hpp>

namespace Orvel {

/// A row that the movie player and the movie lists can show.
class IMovie {
public:
    virtual ~IMovie() = default;

    virtual int GetId() const = 0;
    virtual std::string GetPath() const = 0;
    virtual std::string GetNumber() const = 0;
    virtual std::string GetName() const = 0;
    /// The file ships with the application, and needs no download.
    virtual bool GetIsPreInstall() const = 0;
    /// Width and height, of a movie that has a ratio of its own.
    virtual std::optional<glm::vec2> GetAspectRatio() const = 0;
    virtual bool GetIsSettableHome() const = 0;
    virtual std::string GetThumbnailPath() const = 0;
};

/// One page of the tips dialog.
class ITipsPage {
public:
    virtual ~ITipsPage() = default;

    virtual std::string GetResourcePath() const = 0;
    /// The picture is a content file of its own, not an asset in a bundle.
    virtual bool GetIsRawAssets() const = 0;
};

namespace AddCountConstants {

/// The `To` of a price tier that has no last purchase.
constexpr int InfiniteToCount = 0;

} // namespace AddCountConstants

/// A price tier of extra counts: what each of the purchases `From` to `To` costs. Purchases count from 1.
class IAddCountMasterData {
public:
    virtual ~IAddCountMasterData() = default;

    virtual int GetFrom() const = 0;
    virtual int GetTo() const = 0;
    virtual int GetPrice() const = 0;
    virtual ItemType GetPriceItemType() const = 0;
    virtual int GetPriceItemId() const = 0;
};

} // namespace Orvel

#pragma once

#include "core/settings/environment.h"
#include "engine/scene/component.h"

namespace Orvel {

class InfiniteGridCell;
class InfiniteGridScroll;
class Toggle;

/// A picker of environments, over everything else. The host of a local server can be edited, and is remembered.
class EnvironmentSelector final : public Component {
public:
    struct SelectParameters {
        Orvel::EnvironmentType EnvironmentType{};
        std::string Host;
        bool IsLockDlcHash = false;

        std::string Text() const { return ToString(EnvironmentType); }
        bool IsLocal() const { return EnvironmentType == EnvironmentType::Local; }
    };
    using Callback = std::function<void(const SelectParameters&)>;

    /// Empty while there is no overlay canvas.
    static Handle<EnvironmentSelector> Create();

    /// The picker destroys itself after the choice.
    void SetUp(const std::vector<Environment>& envList, Callback onSelected);
    void OnClickCell(SelectParameters chosen);

private:
    Handle<InfiniteGridScroll> infiniteGridScroll;
    Handle<Toggle> dlcLockToggle;
    FIELDS(infiniteGridScroll, dlcLockToggle)

    Callback onSelectedEnvAction;
};

} // namespace Orvel

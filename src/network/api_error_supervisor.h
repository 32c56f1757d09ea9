#pragma once

#include "core/tasks/operation.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"

namespace Orvel {

struct ErrorData;

/// What screens ask of the supervisor of failed requests. The application makes the one supervisor
/// (`app/boot/app_tasks_supervisor.h`); a screen reaches it through this, by what it does.
class IApiErrorSupervisor : public Component {
public:
    /// The application's supervisor. Throws when there is none.
    static Handle<IApiErrorSupervisor> Instance();

    /// A dialog is up or the session is being renewed. The queue is not watched meanwhile.
    virtual bool IsHandlingError() const = 0;
    /// For a request sent outside the queue. The result is the row of the code, which may be empty.
    virtual Ref<Operation<Row<ErrorData>>> AsyncApiErrorHandle(std::string errorCode) = 0;
    /// Pops every view.
    virtual void GoHomeFast() = 0;
};

} // namespace Orvel

#pragma once

#include "base/ref.h"

#include <functional>

namespace Orvel {

class ITask;

/// What the sign-in of this launch has found. The application's task signs the player in
/// (`app/boot/player_initialize_task.h`); the title and the tutorial queue it by `SignIn::Queue`.
namespace SignIn {

inline bool IsInitialized = false;
/// A run has been started and has not succeeded.
inline bool HasProcess = false;

/// The terms or the privacy policy that the player accepted are not the latest.
inline bool IsNeedSignAgreement = false;
/// She has accepted neither yet.
inline bool IsFirstAgree = false;
inline int LatestAgreementId = 0;
inline int LatestPrivacyPolicyId = 0;

/// Forgets that there has been a run.
void Clear();

/// The application gives the task that signs in.
void RegisterTask(std::function<Ref<ITask>()> make);
/// Queues a run and answers its task. Throws when the application has given none.
Ref<ITask> Queue();

} // namespace SignIn

} // namespace Orvel

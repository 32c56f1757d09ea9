#pragma once

namespace Orvel {

struct ShowPlayerRankUpMessage {};

struct HidePlayerRankUpMessage {};

/// The player closed the rank-up pop-up.
struct ClosePlayerRankUpEffectMessage {};

struct ShowResumeResultMessage {
    bool IsBulk = false;
};

struct HideResumeResultMessage {};

/// The player closed the resume-result pop-up.
struct CloseResumeResultMessage {};

/// A presentation and the dialogs that followed it are over.
struct CloseAllDialogMessage {};

/// Fades the common curtain in or out.
struct CurtainMessage {
    bool IsFadeIn = false;
    bool IsAnimation = false;
};

struct FinishedCurtainFalling {};

/// The screen can be seen again.
struct FinishedCurtainRising {};

struct ClickedTapBlocker {};

/// Flashes the screen, as for a photo.
struct ScreenFlashMessage {};

} // namespace Orvel

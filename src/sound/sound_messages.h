#pragma once

namespace Orvel {

/// Receivers subscribe to this, and test for the kind with `dynamic_cast`.
struct ISoundMessage {
    virtual ~ISoundMessage() = default;
};

/// A screen has stopped its own music, and hands the choice back to the switcher.
struct StopBgmMessage : ISoundMessage {};

/// A repeating music has jumped back to its start. It is published under its own type.
struct RepeatedBgmMessage {};

/// While it is suppressed, the switcher leaves the music alone.
struct SuppressHomeBgm {
    bool IsSuppress = false;
    /// On ending the suppression, starts the common music at once.
    bool IsPlayImmediately = false;
};

} // namespace Orvel

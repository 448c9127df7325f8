#pragma once
// Which logged errors count as faults. A few errors are the game's notes on what is not a fault
// of the game: content it still borrows (a picture taken from another kind), or what it logs for
// the player's own choice, such as an ad closed before its reward. They go to the log like every
// other error, but a run that counts faults, such as the driver's, does not see them in
// Log::ErrorCount().

namespace engine::Log {

/// While one lives, the error lines written on its thread are still written, but not counted.
class NotAFault {
public:
    NotAFault();
    ~NotAFault();
    NotAFault(const NotAFault&) = delete;
    NotAFault& operator=(const NotAFault&) = delete;
};

}  // namespace engine::Log

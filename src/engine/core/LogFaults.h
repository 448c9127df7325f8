#pragma once
// Which logged errors count as faults. A few errors are the game's own notes on content that it
// still borrows (a picture taken from another kind): they go to the log like every other error,
// but a run that counts faults, such as the driver's, leaves them out of Log::ErrorCount().

#include <string>

namespace engine::Log {

/// Error lines whose message is exactly `message` are still written, but no longer counted.
void LeaveOutOfErrorCount(std::string message);

}  // namespace engine::Log

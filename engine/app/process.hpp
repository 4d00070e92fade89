#pragma once
// Starting another program. The program is run directly, never through a
// shell, so nothing in the path or the argument can change what runs.
#include <string>

namespace eng {

// Starts program with exactly one argument and does not wait for it. False
// when it could not be started (missing, not executable, no processes on
// this platform).
bool start_process(const std::string& program, const std::string& argument);

}  // namespace eng

#pragma once

namespace launcher {

// The launcher from the GUI's set-up to the end of its event loop: 0, or 1 after one "Error: "
// line on standard error when the GUI could not be set up or run.
int run_launcher(int argc, char** argv);

}  // namespace launcher

// The installer's main sequence of steps.
#pragma once

// Runs the whole installation; ends the program through one of its three
// endings and so never returns.
[[noreturn]] void ksetup_main(int argc, char** argv);

#pragma once
// The benchmark program started again as a program of its own (see startup_bench.cpp).

namespace bench {

// Runs the start the arguments ask for and ends the process; -1 when they ask for none (a benchmark run).
int runStartChild(int argc, char** argv);

} // namespace bench

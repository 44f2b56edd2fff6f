#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
# SQL text stays in db/, the stores and the engines.
./scripts/check-sql.sh
./scripts/deps.sh
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
# The benchmarks must keep running; a short pass proves it.
if [ -x build/bin/quibrel_bench ]; then
  build/bin/quibrel_bench --benchmark_min_time=0.01 --benchmark_filter='.' > build/bench-smoke.txt
fi

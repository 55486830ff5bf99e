#!/usr/bin/env bash
# Installs what is missing, builds and starts marlo.
#   ./run.sh              the program, talking to a real mouse
#   ./run.sh --simulated  the program with a simulated mouse attached
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/install-deps.sh"
# Only what running needs: the program, its data and the simulator.
"$top/tools/build.sh" marlo marlo_data marlo-sim
if [[ "${1:-}" == "--simulated" ]]; then
  exec "$top/build/marlo-sim" -- "$top/build/marlo"
fi
exec "$top/build/marlo"

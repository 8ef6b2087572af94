#!/usr/bin/env bash
# Installs what is missing, builds and starts Vitrine. (Until the program
# exists this stops after building.)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"

#!/usr/bin/env bash
# Pictures of the main window, the players and teams browsers, the match
# definition, the match chooser, the export window, the roster dialog, the season window and the match console with
# the example match (with its report page, the report choosers, the reports menu, the print
# previews of the basic report, points by players, the table summary and the diagrams, the large
# scoreboard as it opens and enlarged, and the saved quarters), as they look on a laptop's
# 1366x768 screen and on a 1920x1080 one, made under a virtual X server with a window manager on a
# database of sample rows:
#   scripts/screenshots.sh   -> build/screenshots/1366x768/*.png, build/screenshots/1920x1080/*.png
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" --target quintara_screenshots

for size in 1366x768 1920x1080; do
  mkdir -p "build/screenshots/$size"
  scripts/window-manager-screen.sh "$size" build/quintara_screenshots "build/screenshots/$size"
done

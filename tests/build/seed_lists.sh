#!/usr/bin/env bash
# Rewrites the shrink-only lists of the Idioms and Layers tests from the tree as it stands, keeping each list's leading
# comment, then runs the tests again to show they hold. For taking in a merge only: between merges the lists shrink by
# hand as code is converted. Its arguments go to ./test's environment as they would (JOBS=N).
set -euo pipefail
cd "$(dirname "$0")/../.."
ORVEL_RESEED_LISTS=1 ./test '^(Idioms|Layers):'
./test '^(Idioms|Layers):'
for list in resume_casts cell_updates component_creates part_tap_messages closure_queues message_callbacks property_callbacks member_timers feature_includes feature_cycles; do
    file=tests/build/$list.txt
    printf '%-40s %5d lines %5d places\n' "$file" "$(grep -vc '^#' "$file")" \
        "$(grep -v '^#' "$file" | awk '{ n = 1 } / \[[0-9]+\]$/ { n = substr($NF, 2, length($NF) - 2) } { s += n } END { print s + 0 }')"
done

# shellcheck shell=bash
# What ./run, ./test and the other scripts share. Source it from the root of the tree.

jobs=${JOBS:-$(nproc)}
# The sanitised build that ./test, scripts/fuzz and scripts/test-times build and run. "test" compiles each file alone,
# so that an edit rebuilds that file only; CI sets TEST_PRESET=ci, the same build in merged units, which a build from
# nothing compiles in some 40 % less processor time.
test_preset=${TEST_PRESET:-test}

# What is installed changes only through dpkg, which rewrites its status file each time: a stamp newer than that file
# and than the list spares the query that every build would make, some 50 to 100 ms each time.
packages_stamp=build/.packages-installed

install_packages() {
    if [[ $packages_stamp -nt packages.txt && $packages_stamp -nt /var/lib/dpkg/status ]]; then
        return 0
    fi
    local package missing=() as_root=() wanted
    mapfile -t wanted < <(grep -v '^#' packages.txt | grep .)
    # One query for them all: it is part of every build.
    local -A installed=()
    while read -r package; do
        installed[$package]=1
    done < <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null | sed -n 's/^installed //p')
    for package in "${wanted[@]}"; do
        [[ ${installed[${package%%:*}]:-} ]] || missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing ${missing[*]}"
        ((EUID == 0)) || as_root=(sudo)
        "${as_root[@]}" apt-get update -q
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends "${missing[@]}"
    fi
    mkdir -p build
    touch "$packages_stamp"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    install_packages
    # A changed preset is configured again, since a build folder keeps the settings it was first configured with.
    # Configuring leaves the cache's file as it was when nothing in it changed, and a checkout may rewrite the presets
    # with the same text: a stamp of the folder's own says when it was configured, or every later build would configure
    # again. The cache is not the stamp: ninja configures once more whenever the cache is newer than its build file.
    local configured=build/$preset/configured.stamp
    if [[ ! -f build/$preset/build.ninja || ! $configured -nt CMakePresets.json ]]; then
        cmake --preset "$preset" || return
        touch "$configured"
    fi
    [[ -e compile_commands.json ]] || ln -sf "build/$preset/compile_commands.json" compile_commands.json
    # Ninja itself, which is all that the build preset runs, without cmake reading the presets first (some 60 ms).
    (cd "build/$preset" && ninja -j "$jobs" "${@:-all}")
}

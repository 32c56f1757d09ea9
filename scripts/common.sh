# shellcheck shell=bash
# What ./run, ./test and the other scripts share. Source it from the root of the tree.

jobs=${JOBS:-$(nproc)}

install_packages() {
    local package missing=() as_root=()
    while read -r package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done < <(grep -v '^#' packages.txt | grep .)
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    install_packages
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    [[ -e compile_commands.json ]] || ln -sf "build/$preset/compile_commands.json" compile_commands.json
    cmake --build --preset "$preset" --parallel "$jobs" --target "${@:-all}"
}

# The one way the commands configure and build Tocsin. Sourced; $top is the top of the repository.

# tocsin_build FOLDER [CMAKE_OPTION...] [-- TARGET...]: configures FOLDER and builds the targets (all when none
# are named) with every core; the compiler's output is shown only when something fails.
tocsin_build() {
    local build=$1 log status=0
    shift
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    for target in "$@"; do
        targets+=(--target "$target")
    done
    log=$(mktemp)
    { cmake -S "$top" -B "$build" "${options[@]}" && cmake --build "$build" -j"$(nproc)" "${targets[@]}"; } \
        >"$log" 2>&1 || status=$?
    [ $status -eq 0 ] || cat "$log" >&2
    rm -f "$log"
    return $status
}

# tocsin_check_format: every C++ source of the repository as .clang-format lays it out.
tocsin_check_format() {
    local sources
    if git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
        sources=$(git -C "$top" ls-files '*.cpp' '*.h')
    else
        sources=$(cd "$top" && find src tests tools -name '*.cpp' -o -name '*.h')
    fi
    # shellcheck disable=SC2086
    (cd "$top" && clang-format --dry-run --Werror $sources)
}

# Sourced by the fuzz scripts: fuzz_build <build-dir> <target...> installs clang's runtime
# when missing, configures the tree once with clang and -DZV_FUZZ=ON (every library
# instrumented), builds only the given targets and their libraries, and exports the
# sanitizer options of every sanitizer run.
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
fuzz_build() {
  local dir=$1; shift
  # libFuzzer and the sanitizers' runtimes come with clang's runtime package.
  local missing=()
  for p in clang-14 libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    echo "== configuring $dir (clang, -DZV_FUZZ=ON)"
    local launcher=()
    if command -v ccache >/dev/null; then
      launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_FUZZ=ON -DZV_BENCH=OFF >/dev/null
  fi
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  echo "== building $*"
  cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$@"
  . "$root/scripts/sanitizer-env.sh"
}

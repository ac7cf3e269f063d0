#!/bin/sh
# Installs the Debian packages that KELDRUN needs:
#   scripts/install-deps.sh run    what building and running the program needs
#   scripts/install-deps.sh test   that, and what the tests, benchmarks, fuzzer
#                                  and package check need (the default)
#   scripts/install-deps.sh web    what the web build and its tests need
# Only what is missing is installed; nothing is done when everything is there.
# It needs nothing but sh, dpkg and apt, and root or sudo when something is
# missing; without either it prints the one command for the administrator.
# When another apt or dpkg holds its lock (an unattended upgrade, say), it
# waits for it, up to KELDRUN_APT_WAIT seconds (default 600).
set -eu

# Building and running: the compiler, the build tools, the libraries linked
# (cairo and pango for the printed sheet, dxflib for the DXF sketch, libX11
# for noticing a lost display, CGAL, header-only with GMP and MPFR, for the
# section mesher and Eigen for the finite-element solver), the console fonts
# that are compiled in and the DejaVu fonts of the printed sheet.
runPackages="g++ cmake make pkg-config libsdl2-dev libx11-dev libpng-dev zlib1g-dev console-data \
libcairo2-dev libpango1.0-dev fonts-dejavu-core libdxflib-dev \
libeigen3-dev libcgal-dev libgmp-dev libmpfr-dev"
# The tests (GoogleTest, a real window under Xvfb typed at with xdotool and
# captured with ImageMagick; the core fonts with which SDL draws a message box
# there; xclip reads its clipboard back, xkill of x11-utils cuts it off), the tools that read the printed
# sheet and the sketch files back (poppler-utils, librsvg2-bin, python3-ezdxf),
# the benchmarks, the second compiler and the fuzzer's runtime, the format
# check and the static checks, and the tools of the package check.
testPackages="libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool xclip x11-utils imagemagick \
poppler-utils librsvg2-bin python3-ezdxf \
xfonts-base clang clang-format clang-tidy libclang-rt-14-dev dpkg-dev lintian desktop-file-utils shared-mime-info libxml2-utils groff-base"

case "${1:-test}" in
    run) packages=$runPackages ;;
    test) packages="$runPackages $testPackages" ;;
    # The web build (make web) and its tests (make test-web): emscripten
    # compiles it; Chromium runs the tests, driven by npm's playwright-core
    # (tests/web/package.json). Node and npm are taken as they are on the
    # machine: Debian's npm would replace a node installed from elsewhere.
    # The build runs binaryen's wasm-dis and wasm-opt and a Python script of
    # its own (web/asyncify_only.py), which emscripten brings in any case,
    # and minifies the page's scripts with terser (web/minify.cjs).
    web)
        packages="emscripten binaryen python3 node-terser chromium"
        command -v npm >/dev/null || packages="$packages npm"
        ;;
    # make test-fresh: a bare Debian root is made with debootstrap.
    fresh) packages="debootstrap git" ;;
    *)
        echo "usage: $0 [run|test|web|fresh]" >&2
        exit 2
        ;;
esac

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

wait=${KELDRUN_APT_WAIT:-600}
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "keldrun: these packages are missing:$missing" >&2
    echo "keldrun: installing them needs root; ask your administrator to run:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
    exit 1
fi
echo "keldrun: installing$missing" >&2
# apt-get install waits for dpkg's lock itself (DPkg::Lock::Timeout);
# apt-get update does not wait for the lock of the package lists, so it is
# tried again while another apt holds that.
lock="-o DPkg::Lock::Timeout=$wait"
waited=0
while ! out=$($sudo apt-get $lock update -qq 2>&1); do
    case $out in
        *"Could not get lock"* | *"Unable to lock"*)
            if [ "$waited" -ge "$wait" ]; then
                echo "$out" >&2
                echo "keldrun: another apt still holds its lock after $wait seconds; try again later" >&2
                exit 1
            fi
            [ "$waited" -eq 0 ] && echo "keldrun: waiting for another apt to finish" >&2
            sleep 5
            waited=$((waited + 5))
            ;;
        *)
            echo "$out" >&2
            exit 1
            ;;
    esac
done
[ -z "$out" ] || echo "$out" >&2
# sudo passes no environment by default: the setting goes on the command.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get $lock install -y -qq --no-install-recommends $missing

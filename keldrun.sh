#!/bin/sh
# KELDRUN on a bare Debian machine, as root or as a user with sudo:
#   ./keldrun.sh run [MAKE ARGUMENTS]    install what running needs, build, start
#   ./keldrun.sh test [MAKE ARGUMENTS]   install what the tests need, build, test
# It installs make and the packages that are missing, then hands over to make
# (make build-run then the program, make test), so it needs nothing but sh and
# apt. Arguments after the first go to make, as in
# ./keldrun.sh run ARGS=docs/plated-beam.deck.
set -eu
cd "$(dirname "$0")"

case "${1:-}" in
    run | test) ;;
    *)
        echo "usage: $0 run|test [MAKE ARGUMENTS]" >&2
        exit 2
        ;;
esac
target=$1
shift
sh scripts/install-deps.sh "$target"
if [ "$target" = test ]; then
    exec make test "$@"
fi

# make run, with the program run here rather than under make: a run that
# ends in error (no display, say) then ends with the program's own message
# and its exit status, not with make's "Error 1" under it. RUN_BUILD and
# ARGS are taken as make takes them: from the environment, overridden by
# the arguments; ARGS is read by the shell as make's recipe would read it.
make build-run "$@"
runBuild=${RUN_BUILD:-build-run}
programArgs=${ARGS:-}
for argument in "$@"; do
    case $argument in
        RUN_BUILD=*) runBuild=${argument#RUN_BUILD=} ;;
        ARGS=*) programArgs=${argument#ARGS=} ;;
    esac
done
eval "exec \"\$runBuild/keldrun\" $programArgs"

#!/bin/sh
# keldrun.sh in a tree of its own whose scripts/install-deps.sh and make are
# stand-ins: `run` builds with make, then starts the program itself, so that
# a program ending in error (no display) has the last word and gives the
# exit status, with no make line after it; RUN_BUILD and ARGS are taken as
# make takes them; `test` hands over to make test.
#   keldrun_sh_test.sh SOURCE_DIR SCRATCH_DIR
set -eu
source=$1
scratch=$2
rm -rf "$scratch"
tree=$scratch/tree
bin=$scratch/bin
mkdir -p "$tree/scripts" "$bin"
cp "$source/keldrun.sh" "$tree/"
failures=0
fail() {
    echo "keldrun_sh_test: FAIL: $*" >&2
    failures=$((failures + 1))
}

printf '#!/bin/sh\necho "install-deps $*" >>"%s/log"\n' "$scratch" >"$tree/scripts/install-deps.sh"
# make logs its arguments; build-run leaves a program in RUN_BUILD (the
# environment's, or the arguments') that logs its own, one a line, says it
# has no display and ends with status 1, as keldrun does without one.
cat >"$bin/make" <<EOF
#!/bin/sh
echo "make \$*" >>"$scratch/log"
[ "\$1" = build-run ] || exit 0
folder=\${RUN_BUILD:-build-run}
for a in "\$@"; do case \$a in RUN_BUILD=*) folder=\${a#RUN_BUILD=} ;; esac; done
mkdir -p "\$folder"
printf '#!/bin/sh\nfor a in "\$@"; do echo "argument \$a" >>"$scratch/log"; done\necho "keldrun: cannot open a window: no display" >&2\nexit 1\n' >"\$folder/keldrun"
chmod +x "\$folder/keldrun"
EOF
chmod +x "$bin/make"

# Runs keldrun.sh with the arguments; its status and output in status, out.
run() {
    rm -f "$scratch/log"
    status=0
    out=$(cd "$tree" && PATH="$bin:$PATH" sh ./keldrun.sh "$@" 2>&1) || status=$?
}

run run
[ "$status" -eq 1 ] || fail "run ended with $status, not the program's 1"
[ "$out" = "keldrun: cannot open a window: no display" ] || fail "run said more than the program: $out"
grep -qx "install-deps run" "$scratch/log" || fail "run installed nothing: $(cat "$scratch/log")"
grep -qx "make build-run" "$scratch/log" || fail "run built nothing: $(cat "$scratch/log")"

# ARGS as the shell reads make's recipe: quotes keep a name with a space.
run run ARGS="--scale 2 'my deck.deck'" -j3
[ "$(grep '^argument' "$scratch/log" | tr '\n' '|')" = "argument --scale|argument 2|argument my deck.deck|" ] ||
    fail "the program's arguments: $(cat "$scratch/log")"
grep -qx "make build-run ARGS=--scale 2 'my deck.deck' -j3" "$scratch/log" || fail "make's arguments: $(cat "$scratch/log")"

# From the environment; the arguments win over it.
rm -f "$scratch/log"
out=$(cd "$tree" && ARGS=from-env RUN_BUILD=elsewhere PATH="$bin:$PATH" sh ./keldrun.sh run 2>&1) || true
[ -x "$tree/elsewhere/keldrun" ] && grep -qx "argument from-env" "$scratch/log" ||
    fail "RUN_BUILD and ARGS from the environment: $(cat "$scratch/log")"
run run RUN_BUILD=other ARGS=given
[ -x "$tree/other/keldrun" ] && grep -qx "argument given" "$scratch/log" ||
    fail "RUN_BUILD and ARGS as arguments: $(cat "$scratch/log")"

run test -j2
[ "$status" -eq 0 ] && grep -qx "make test -j2" "$scratch/log" || fail "test: $status, $(cat "$scratch/log")"

run
[ "$status" -eq 2 ] && [ "${out#usage:}" != "$out" ] || fail "no target: $status, $out"

rm -rf "$scratch"
[ "$failures" -eq 0 ] || exit 1
echo "keldrun_sh_test: passed"

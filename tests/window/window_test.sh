#!/bin/sh
# The program as a user meets it: a real window under Xvfb, typed at with
# xdotool and captured with ImageMagick, compared pixel for pixel with the same
# keys run headless.
#
# Usage: window_test.sh KELDRUN_BINARY WORKDIR [CASE...]
#        window_test.sh --list
#
# Runs the cases named (every case when none is) and fails when one fails;
# --list prints the names of the cases, one a line, for the suite to run each
# as a test of its own. The cases are listed at the end of this file; the
# simplest are a name and a key script in the program's own syntax (H,
# {Enter}, {F5}, {Wait 500} ...), typed into the window. The window shows
# a blinking cursor for 20 ms of every 40 that the headless screenshot does not
# have, so the window is captured several times and one exact match passes.
# Needs Xvfb, xdotool, xclip, ImageMagick and timeout; reads no standard input.
set -u

# The cases by name; run_named_case below runs each.
allCases="disclaimer_accepted one_column_filled built_up_section error_beep_sound print_screen
clipboard_title_save recovery_TERM recovery_HUP error_box no_sound window_resize
window_size_1024x768_640x480 window_size_1024x768_320x341 window_size_1280x1024_640x480
window_size_1280x1024_720x348 window_size_1280x1024_320x341"
if [ "${1:-}" = --list ]; then
    printf '%s\n' $allCases
    exit 0
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 KELDRUN_BINARY WORKDIR [CASE...] or $0 --list" >&2
    exit 2
fi
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# start_xvfb and stop_xvfb
. "$(cd "$(dirname "$0")" && pwd)/../support/xvfb.sh"
work=$2
shift 2
cases=${*:-$allCases}
captureTries=20
keyDelayMs=30

programPid=""
failures=0

say() { echo "window_test: $*"; }
fail() {
    echo "window_test: FAIL: $*" >&2
    exit 1
}

cleanup() {
    if [ -n "$programPid" ] && kill -0 "$programPid" 2>/dev/null; then
        kill "$programPid" 2>/dev/null
        wait "$programPid" 2>/dev/null
    fi
    stop_xvfb
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

for tool in Xvfb xdotool xclip import compare timeout; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
[ -x "$bin" ] || fail "no program at $bin"
mkdir -p "$work" || fail "cannot make $work"
# The program saves Ctrl+S's new decks and Print Screen's pictures into its
# working folder: every run here starts in the test's own folder.
work=$(cd "$work" && pwd)
cd "$work" || fail "cannot enter $work"

start_xvfb 1024x768 "$work" || fail "no Xvfb display"
# A window's run that ends with changes not saved writes the recovery deck:
# here, not in the user's own state folder.
XDG_STATE_HOME="$work/state"
export XDG_STATE_HOME

# Turns a key script into xdotool key names, one per line; a wait becomes
# "wait SECONDS". Keys a window cannot be sent this way end the test.
xdotool_keys() {
    awk -v s="$1" 'BEGIN {
        split("Enter=Return Esc=Escape Tab=Tab Bksp=BackSpace Up=Up Down=Down Left=Left Right=Right " \
              "Home=Home End=End PgUp=Prior PgDn=Next Ins=Insert Del=Delete", pairs, " ")
        for (p in pairs) { split(pairs[p], kv, "="); named[kv[1]] = kv[2] }
        for (f = 1; f <= 12; ++f) named["F" f] = "F" f
        np = split(". period - minus + plus , comma / slash : colon ; semicolon = equal _ underscore " \
              "* asterisk ( parenleft ) parenright [ bracketleft ] bracketright ! exclam ? question " \
              "\047 apostrophe \" quotedbl # numbersign $ dollar % percent & ampersand @ at " \
              "< less > greater ^ asciicircum ~ asciitilde | bar } braceright \\ backslash", punct, " ")
        for (p = 1; p < np; p += 2) symbol[punct[p]] = punct[p + 1]
        symbol[" "] = "space"
        n = length(s)
        for (i = 1; i <= n; ) {
            c = substr(s, i, 1)
            if (c == "\n" || c == "\r") { ++i; continue }
            if (c == "{" && substr(s, i + 1, 1) == "{") { print "braceleft"; i += 2; continue }
            if (c == "{") {
                rest = substr(s, i + 1)
                endAt = index(rest, "}")
                if (endAt == 0) { print "unclosed brace in the key script" > "/dev/stderr"; exit 1 }
                name = substr(rest, 1, endAt - 1)
                i += endAt + 1
                if (name in named) print named[name]
                else if (name ~ /^Alt\+[A-Za-z]$/) print "alt+" tolower(substr(name, 5, 1))
                else if (name ~ /^Ctrl\+[A-Za-z]$/) print "ctrl+" tolower(substr(name, 6, 1))
                else if (name ~ /^Wait [0-9]+$/) print "wait " substr(name, 6) / 1000
                else { print "the window test cannot send {" name "}" > "/dev/stderr"; exit 1 }
                continue
            }
            if (c ~ /[A-Za-z0-9]/) print c
            else if (c in symbol) print symbol[c]
            else { print "the window test cannot send \"" c "\"" > "/dev/stderr"; exit 1 }
            ++i
        }
    }'
}

# Sends the keys to the window, waiting where the script waits.
type_keys() {
    windowId=$1
    keyList=$2
    batch=""
    while IFS= read -r k; do
        case "$k" in
            "wait "*)
                [ -n "$batch" ] && timeout 60 xdotool key --window "$windowId" --delay "$keyDelayMs" $batch
                batch=""
                sleep "${k#wait }"
                ;;
            *) batch="$batch $k" ;;
        esac
    done <<EOF
$keyList
EOF
    [ -n "$batch" ] && timeout 60 xdotool key --window "$windowId" --delay "$keyDelayMs" $batch
    return 0
}

# One case: the keys typed into the window, the window captured until it
# matches the headless screenshot, then F10 and exit code 0.
run_case() {
    name=$1
    script=$2
    headPng="$work/$name-headless.png"
    log="$work/$name.log"
    rm -f "$work/$name"-*.png "$log"

    if ! keyList=$(xdotool_keys "$script"); then
        say "$name: FAIL: the key script cannot be typed"
        failures=$((failures + 1))
        return
    fi
    if ! "$bin" --headless --keys "$script" --screenshot "$headPng" </dev/null >"$work/$name-headless.log" 2>&1; then
        say "$name: FAIL: the headless run failed: $(cat "$work/$name-headless.log")"
        failures=$((failures + 1))
        return
    fi

    # Leak checking (in a sanitizer build) stays off for the window: the GL and
    # D-Bus libraries that SDL loads and unloads leave allocations behind. The
    # headless run above and the backend's own tests check the program's.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --scale 1 </dev/null >"$log" 2>&1 &
    programPid=$!
    windowId=$(timeout 20 xdotool search --sync --onlyvisible --name '^KELDRUN$' 2>/dev/null | head -n 1)
    if [ -z "$windowId" ]; then
        say "$name: FAIL: no window named KELDRUN appeared within 20 s; the program said: $(cat "$log")"
        failures=$((failures + 1))
        cleanup_program
        return
    fi
    type_keys "$windowId" "$keyList"

    matched=""
    try=1
    while [ "$try" -le "$captureTries" ]; do
        sleep 0.13  # not a multiple of the 40 ms blink, so the captures fall on different phases
        kill -0 "$programPid" 2>/dev/null || break
        shot="$work/$name-window-$try.png"
        if timeout 10 import -window "$windowId" "PNG24:$shot" 2>>"$log"; then
            differing=$(compare -metric AE "$shot" "$headPng" null: 2>&1)
            if [ "$differing" = "0" ]; then
                matched=$try
                break
            fi
            echo "capture $try: $differing pixels differ" >>"$log"
        fi
        try=$((try + 1))
    done

    if ! kill -0 "$programPid" 2>/dev/null; then
        wait "$programPid"
        exitCode=$?
        programPid=""
        say "$name: FAIL: the program ended (exit code $exitCode) before its window matched; its log is $log"
        failures=$((failures + 1))
        return
    fi
    timeout 10 xdotool key --window "$windowId" F10 2>>"$log"
    exited=""
    for _ in $(seq 100); do
        if ! kill -0 "$programPid" 2>/dev/null; then
            exited=yes
            break
        fi
        sleep 0.1
    done
    if [ -z "$exited" ]; then
        say "$name: FAIL: the program did not end within 10 s of F10"
        failures=$((failures + 1))
        cleanup_program
        return
    fi
    wait "$programPid"
    exitCode=$?
    programPid=""

    if [ -z "$matched" ]; then
        say "$name: FAIL: none of $captureTries captures of the window matches $headPng;" \
            "the captures are $work/$name-window-*.png, the log $log"
        failures=$((failures + 1))
        return
    fi
    if [ "$exitCode" -ne 0 ]; then
        say "$name: FAIL: the program ended with exit code $exitCode after F10; its log is $log"
        failures=$((failures + 1))
        return
    fi
    rm -f "$work/$name"-window-*.png
    say "$name: ok (capture $matched matched)"
}

cleanup_program() {
    if [ -n "$programPid" ] && kill -0 "$programPid" 2>/dev/null; then
        kill "$programPid" 2>/dev/null
        wait "$programPid" 2>/dev/null
    fi
    programPid=""
}

# Starts the program in a window in folder $1 with extra environment $2 and
# sets windowId, or counts a failure and returns 1.
start_window() {
    folder=$1
    log=$2
    (cd "$folder" && exec env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --scale 1) \
        </dev/null >"$log" 2>&1 &
    programPid=$!
    windowId=$(timeout 20 xdotool search --sync --onlyvisible --name '^KELDRUN$' 2>/dev/null | head -n 1)
    [ -n "$windowId" ] && return 0
    say "FAIL: no window named KELDRUN appeared within 20 s; the program said: $(cat "$log")"
    failures=$((failures + 1))
    cleanup_program
    return 1
}

# Presses F10 and waits for the program to end with exit code 0.
quit_window() {
    name=$1
    timeout 10 xdotool key --window "$windowId" F10 2>/dev/null
    for _ in $(seq 100); do
        kill -0 "$programPid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$programPid" 2>/dev/null; then
        say "$name: FAIL: the program did not end within 10 s of F10"
        failures=$((failures + 1))
        cleanup_program
        return 1
    fi
    wait "$programPid"
    exitCode=$?
    programPid=""
    if [ "$exitCode" -ne 0 ]; then
        say "$name: FAIL: exit code $exitCode after F10"
        failures=$((failures + 1))
        return 1
    fi
    return 0
}

# The error beep as the speaker plays it, recorded by SDL's disk audio driver
# (signed 16-bit mono at 44100 Hz): a rejected key gives two tones, 220 Hz and
# 440 Hz, alternating four times in 20 ms steps, 160 ms in all.
sound_case() {
    name=error_beep_sound
    raw="$work/$name.raw"
    rm -f "$raw"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" start_window "$work" "$work/$name.log" || return
    timeout 10 xdotool key --window "$windowId" --delay "$keyDelayMs" H
    sleep 0.5
    timeout 10 xdotool key --window "$windowId" space  # the SHAPE field takes no space
    sleep 0.8
    quit_window "$name" || return
    [ -s "$raw" ] || { say "$name: FAIL: nothing was recorded in $raw"; failures=$((failures + 1)); return; }
    # Runs of samples of one sign are half periods: about 100 samples at
    # 220 Hz, 50 at 440 Hz. Consecutive runs of one tone make a step.
    steps=$(od -An -v -t d2 -w2 "$raw" | awk '
        function flush() {
            if (runLength == 0) return
            tone = (runLength > 75) ? 220 : 440
            if (runLength < 30 && nSteps > 0) tone = stepTone[nSteps]
            if (nSteps == 0 || stepTone[nSteps] != tone) { ++nSteps; stepTone[nSteps] = tone; stepLength[nSteps] = 0 }
            stepLength[nSteps] += runLength
            runLength = 0
        }
        {
            v = $1 + 0
            sign = (v > 0) ? 1 : (v < 0) ? -1 : 0
            if (sign == 0) { if (started) { flush(); started = 0; done = 1 } ; next }
            if (done) next
            if (!started) { started = 1; runSign = sign }
            if (sign != runSign) { flush(); runSign = sign }
            ++runLength
        }
        END {
            flush()
            for (i = 1; i <= nSteps; ++i) printf "%d:%d ", stepTone[i], stepLength[i]
        }')
    expected="220 440 220 440 220 440 220 440"
    tones=$(echo "$steps" | tr ' ' '\n' | sed -n 's/:.*//p' | tr '\n' ' ' | sed 's/ $//')
    if [ "$tones" != "$expected" ]; then
        say "$name: FAIL: the tones were '$steps' (tone:samples), expected $expected"
        failures=$((failures + 1))
        return
    fi
    for step in $steps; do
        samples=${step#*:}
        # 20 ms is 882 samples. A step may gain or lose a half period at its
        # ends, and a busy machine may stretch the program's waits.
        if [ "$samples" -lt 740 ] || [ "$samples" -gt 1300 ]; then
            say "$name: FAIL: a step of $samples samples is not 20 ms: $steps"
            failures=$((failures + 1))
            return
        fi
    done
    say "$name: ok ($steps)"
}

# Print Screen in the window: a PNG of the screen in the working directory,
# named on standard error; the key does not reach the program.
print_screen_case() {
    name=print_screen
    folder="$work/$name"
    rm -rf "$folder"
    mkdir -p "$folder"
    start_window "$folder" "$work/$name.log" || return
    timeout 10 xdotool key --window "$windowId" --delay "$keyDelayMs" H W
    sleep 0.5
    timeout 10 xdotool key --window "$windowId" Print
    sleep 0.5
    quit_window "$name" || return
    capture=$(ls "$folder" | grep -E '^keldrun-[0-9]{8}-[0-9]{6}\.png$' | head -n 1)
    if [ -z "$capture" ]; then
        say "$name: FAIL: no keldrun-YYYYMMDD-HHMMSS.png in $folder; the program said: $(cat "$work/$name.log")"
        failures=$((failures + 1))
        return
    fi
    if ! grep -q "screen captured to $capture" "$work/$name.log"; then
        say "$name: FAIL: the capture was not named on standard error: $(cat "$work/$name.log")"
        failures=$((failures + 1))
        return
    fi
    size=$(identify -format '%wx%h' "$folder/$capture" 2>/dev/null)
    if [ "$size" != "640x480" ]; then
        say "$name: FAIL: the capture is $size, not the 640x480 work screen"
        failures=$((failures + 1))
        return
    fi
    say "$name: ok ($capture)"
}

# A bad deck opened as from a menu (standard error going to a file): the
# message goes to standard error and into a message box; once the box is
# closed the program ends with exit code 2. Headless, the same deck gives the
# message and exit code 2 at once, with no box to wait for.
error_box_case() {
    name=error_box
    log="$work/$name.log"
    deck="$work/$name.deck"
    printf 'W D=10\nXX D=1\n' >"$deck"
    message="keldrun: $deck:2: designation XX does not exist"
    # A box SDL could not put on the display (the program says why) is tried
    # once more: under a loaded machine the display has refused it now and
    # then. A program that shows no box, or says nothing, fails at once.
    for try in 1 2; do
        "$bin" "$deck" </dev/null >"$log" 2>&1 &
        programPid=$!
        # SDL names its message box in UTF-8, which xdotool's search by name
        # does not read: every visible window's name is read instead.
        boxId=""
        for _ in $(seq 200); do
            for w in $(xdotool search --onlyvisible --class '' 2>/dev/null); do
                [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "KELDRUN: error" ] && boxId=$w
            done
            [ -n "$boxId" ] && break
            kill -0 "$programPid" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$boxId" ] && break
        grep -q "^keldrun: the message box could not be shown: " "$log" || break
        [ "$try" -eq 1 ] && say "$name: try 1: $(tail -n 1 "$log"); trying again"
        cleanup_program
    done
    if [ -z "$boxId" ]; then
        say "$name: FAIL: no message box appeared within 20 s; the program said: $(cat "$log")"
        failures=$((failures + 1))
        cleanup_program
        return
    fi
    if ! grep -qxF "$message" "$log"; then
        say "$name: FAIL: standard error lacks '$message': $(cat "$log")"
        failures=$((failures + 1))
        cleanup_program
        return
    fi
    kill -0 "$programPid" 2>/dev/null || { say "$name: FAIL: the program ended before its box was closed"; failures=$((failures + 1)); return; }
    timeout 10 xdotool key --window "$boxId" Return 2>>"$log"
    for _ in $(seq 100); do
        kill -0 "$programPid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$programPid" 2>/dev/null; then
        say "$name: FAIL: the program did not end within 10 s of Return in its message box"
        failures=$((failures + 1))
        cleanup_program
        return
    fi
    wait "$programPid"
    exitCode=$?
    programPid=""
    [ "$exitCode" -eq 2 ] || { say "$name: FAIL: exit code $exitCode after the box, not 2"; failures=$((failures + 1)); return; }

    timeout 10 "$bin" --headless "$deck" </dev/null >"$log" 2>&1
    exitCode=$?
    if [ "$exitCode" -ne 2 ] || ! grep -qxF "$message" "$log"; then
        say "$name: FAIL: headless, the bad deck gave exit code $exitCode (2 wanted) and said: $(cat "$log")"
        failures=$((failures + 1))
        return
    fi
    say "$name: ok"
}

# Starts the program with the arguments given, standard error to $log, and
# sets windowId, or counts a failure for case $name and returns 1.
start_program() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" "$@" </dev/null >"$log" 2>&1 &
    programPid=$!
    windowId=$(timeout 20 xdotool search --sync --onlyvisible --name '^KELDRUN$' 2>/dev/null | head -n 1)
    [ -n "$windowId" ] && return 0
    say "$name: FAIL: no window named KELDRUN appeared within 20 s; the program said: $(cat "$log")"
    failures=$((failures + 1))
    cleanup_program
    return 1
}

# Captures the window until a capture equals $1 pixel for pixel (the blinking
# cursor spoils some); says how many pixels the last one missed by otherwise.
window_matches() {
    expected=$1
    try=1
    while [ "$try" -le "$captureTries" ]; do
        sleep 0.13
        shot="$work/$name-window.png"
        if timeout 10 import -window "$windowId" "PNG24:$shot" 2>>"$log"; then
            differing=$(compare -metric AE "$shot" "$expected" null: 2>&1)
            [ "$differing" = "0" ] && return 0
        fi
        try=$((try + 1))
    done
    say "$name: FAIL: no capture of the window matches $expected; the last ($shot) differs in $differing pixels"
    failures=$((failures + 1))
    return 1
}

# The window on a desktop of $1 at mode $2 opens at $3 times the mode, and
# shows the work screen exactly as the headless screenshot enlarged $3 times
# (every pixel a $3 x $3 block).
window_size_case() {
    desktop=$1
    mode=$2
    scale=$3
    name="window_size_${desktop}_$mode"
    log="$work/$name.log"
    headPng="$work/$name-headless.png"
    wantPng="$work/$name-expected.png"
    [ "$(xdotool getdisplaygeometry | tr ' ' x)" = "$desktop" ] || start_xvfb "$desktop" "$work" || fail "no Xvfb display"
    "$bin" --headless --mode "$mode" --keys H --screenshot "$headPng" </dev/null >"$log" 2>&1 ||
        { say "$name: FAIL: the headless run failed: $(cat "$log")"; failures=$((failures + 1)); return; }
    convert "$headPng" -sample "$((scale * 100))%" "PNG24:$wantPng"
    start_program --mode "$mode" || return
    width=$((${mode%x*} * scale))
    height=$((${mode#*x} * scale))
    geometry=$(xdotool getwindowgeometry "$windowId" | sed -n 's/^ *Geometry: //p')
    if [ "$geometry" != "${width}x$height" ]; then
        say "$name: FAIL: the window opened at $geometry, not ${width}x$height ($scale x $mode)"
        failures=$((failures + 1))
        cleanup_program
        return
    fi
    timeout 10 xdotool key --window "$windowId" H
    window_matches "$wantPng" || { cleanup_program; return; }
    quit_window "$name" || return
    [ ! -s "$log" ] || { say "$name: FAIL: the program said: $(cat "$log")"; failures=$((failures + 1)); return; }
    say "$name: ok (${width}x$height)"
}

# A window made smaller than the screen shows it at 1:1 cropped from the
# centre; one larger than the screen but short of twice it shows it at 1:1
# with black around it. A screen larger than the desktop opens at 1:1 with a
# note.
window_resize_case() {
    name=window_resize
    log="$work/$name.log"
    headPng="$work/$name-headless.png"
    [ "$(xdotool getdisplaygeometry | tr ' ' x)" = 1024x768 ] || start_xvfb 1024x768 "$work" || fail "no Xvfb display"
    "$bin" --headless --keys H --screenshot "$headPng" </dev/null >"$log" 2>&1 ||
        { say "$name: FAIL: the headless run failed: $(cat "$log")"; failures=$((failures + 1)); return; }
    convert "$headPng" -crop 600x400+20+40 +repage "PNG24:$work/$name-cropped.png"
    convert -size 1000x700 xc:black "$headPng" -geometry +180+110 -composite "PNG24:$work/$name-boxed.png"
    start_program --scale 1 || return
    timeout 10 xdotool key --window "$windowId" H
    timeout 10 xdotool windowsize "$windowId" 600 400
    window_matches "$work/$name-cropped.png" || { cleanup_program; return; }
    timeout 10 xdotool windowsize "$windowId" 1000 700
    window_matches "$work/$name-boxed.png" || { cleanup_program; return; }
    quit_window "$name" || return

    name=window_larger_than_desktop
    log="$work/$name.log"
    start_program --mode 1280x800 || return
    geometry=$(xdotool getwindowgeometry "$windowId" | sed -n 's/^ *Geometry: //p')
    quit_window "$name" || return
    [ "$geometry" = 1280x800 ] || { say "$name: FAIL: the window opened at $geometry, not 1280x800"; failures=$((failures + 1)); return; }
    note="keldrun: the 1280x800 screen is larger than the desktop's 1024x768; the window shows it at 1:1"
    [ "$(cat "$log")" = "$note" ] || { say "$name: FAIL: standard error is not the one note: $(cat "$log")"; failures=$((failures + 1)); return; }
    say "window_resize: ok"
}

# No sound device (ALSA with a configuration that names no card): one line
# says so, ALSA's own messages stay out of the terminal, the program goes on,
# and the beep is still logged.
no_sound_case() {
    name=no_sound
    log="$work/$name.log"
    : >"$work/$name-alsa.conf"
    rm -f "$work/$name.json"
    SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/$name-alsa.conf" start_program --scale 1 --state "$work/$name.json" || return
    timeout 10 xdotool key --window "$windowId" --delay "$keyDelayMs" H space
    sleep 0.5
    quit_window "$name" || return
    if [ "$(cat "$log")" != "keldrun: no sound device; the beep is silent" ]; then
        say "$name: FAIL: standard error is not the one line: $(cat "$log")"
        failures=$((failures + 1))
        return
    fi
    grep -q '"speaker": \[{"t": [0-9]*, "hz": 220}' "$work/$name.json" ||
        { say "$name: FAIL: the beep is not in the speaker log: $(grep speaker "$work/$name.json")"; failures=$((failures + 1)); return; }
    say "$name: ok"
}

# Ctrl+C, the title and Ctrl+S in the window: the results on the desktop's
# clipboard as tab-separated text (read back with xclip), the deck's name in
# the title with a star while the table differs from it, the deck saved.
desktop_case() {
    name=clipboard_title_save
    folder="$work/$name"
    rm -rf "$folder"
    mkdir -p "$folder"
    rm -f "$XDG_STATE_HOME"/keldrun/*.deck
    printf 'W D=10 Tw=.25 Bf=5 Tf=.5\nPL W=6 T=.5 X=-.5 Y=10\n' >"$folder/beam.deck"
    (cd "$folder" && exec env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --scale 1 beam.deck) \
        </dev/null >"$work/$name.log" 2>&1 &
    programPid=$!
    windowId=$(timeout 20 xdotool search --sync --onlyvisible --name '^KELDRUN' 2>/dev/null | head -n 1)
    if [ -z "$windowId" ]; then
        say "$name: FAIL: no window appeared within 20 s; the program said: $(cat "$work/$name.log")"
        failures=$((failures + 1))
        cleanup_program
        return
    fi
    timeout 10 xdotool key --window "$windowId" --delay "$keyDelayMs" H
    sleep 0.5
    title=$(xdotool getwindowname "$windowId")
    if [ "$title" != "KELDRUN – beam.deck" ]; then
        say "$name: FAIL: the title is '$title' once the deck is entered"
        failures=$((failures + 1))
    fi

    timeout 10 xdotool key --window "$windowId" ctrl+c
    sleep 0.3
    clip=$(timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>&1 | tr -d '\r')
    tab=$(printf '\t')
    header="column${tab}shape${tab}A (in²)${tab}Wgt (lb/ft)${tab}xc (in)${tab}yc (in)${tab}Ix (in⁴)${tab}Iy (in⁴)${tab}Rx (in)${tab}Ry (in)"
    # By hand: the beam's area is 2 x 5 x .5 + .25 x 9 = 7.25 at (2.5, 5), the
    # plate's 3 at (2.5, 10.25); together 10.25.
    line1=$(echo "$clip" | sed -n 1p)
    if [ "$line1" != "$header" ] || [ "$(echo "$clip" | wc -l)" -ne 4 ] ||
        ! echo "$clip" | sed -n 2p | grep -q "^1${tab}W${tab}7.25${tab}24.65${tab}2.5${tab}5${tab}" ||
        ! echo "$clip" | sed -n 3p | grep -q "^2${tab}PL${tab}3${tab}10.2${tab}2.5${tab}10.25${tab}" ||
        ! echo "$clip" | sed -n 4p | grep -q "^section${tab}${tab}10.25${tab}"; then
        say "$name: FAIL: the clipboard holds:"
        echo "$clip" >&2
        failures=$((failures + 1))
    fi

    # A third column typed: the title marks the change; Ctrl+S saves it.
    timeout 10 xdotool key --window "$windowId" --delay "$keyDelayMs" P L Return 4 Return
    sleep 0.3
    title=$(xdotool getwindowname "$windowId")
    if [ "$title" != "KELDRUN – beam.deck *" ]; then
        say "$name: FAIL: the title is '$title' after a change"
        failures=$((failures + 1))
    fi
    timeout 10 xdotool key --window "$windowId" ctrl+s
    sleep 0.3
    title=$(xdotool getwindowname "$windowId")
    if [ "$title" != "KELDRUN – beam.deck" ] || ! grep -q "^keldrun: table saved to beam.deck$" "$work/$name.log" ||
        ! grep -q "^PL W=4 " "$folder/beam.deck"; then
        say "$name: FAIL: after Ctrl+S the title is '$title', the program said $(cat "$work/$name.log"), the deck holds $(cat "$folder/beam.deck")"
        failures=$((failures + 1))
    fi
    quit_window "$name" || return
    if ls "$XDG_STATE_HOME"/keldrun/*.deck >/dev/null 2>&1; then
        say "$name: FAIL: a saved table was written to the recovery deck"
        failures=$((failures + 1))
        return
    fi
    say "$name: ok"
}

# Unsaved changes when the window's run is ended by a signal go to the
# recovery deck, named on standard error: SIGTERM and SIGHUP (SDL turns
# SIGTERM and SIGINT into a closed window; the program does so with SIGHUP).
recovery_case() {
    signal=$1
    name=recovery_$signal
    folder="$work/$name"
    rm -rf "$folder"
    mkdir -p "$folder"
    rm -f "$XDG_STATE_HOME"/keldrun/*.deck
    start_window "$folder" "$work/$name.log" || return
    timeout 10 xdotool key --window "$windowId" --delay "$keyDelayMs" H P L Return 6 Return
    sleep 0.5
    kill "-$signal" "$programPid"
    for _ in $(seq 100); do
        kill -0 "$programPid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$programPid" 2>/dev/null; then
        say "$name: FAIL: the program did not end within 10 s of SIG$signal"
        failures=$((failures + 1))
        cleanup_program
        return
    fi
    wait "$programPid"
    programPid=""
    deck=$(ls -t "$XDG_STATE_HOME"/keldrun/recovered-*.deck 2>/dev/null | head -n 1)
    if ! grep -q "^PL W=6 " "$deck" 2>/dev/null ||
        ! grep -q "unsaved changes: kept in $deck" "$work/$name.log"; then
        say "$name: FAIL: the recovery deck holds '$(cat "$deck" 2>&1)'; the program said: $(cat "$work/$name.log")"
        failures=$((failures + 1))
        return
    fi
    say "$name: ok"
}

# The cases, by the names of allCases.
run_named_case() {
    case $1 in
    disclaimer_accepted) run_case disclaimer_accepted 'H' ;;
    one_column_filled) run_case one_column_filled 'HW{Enter}10{Enter}.25{Enter}5{Enter}.5{Enter}0{Enter}0{Enter}0{Enter}' ;;
    built_up_section)
        run_case built_up_section 'HW{Enter}10{Enter}.25{Enter}5{Enter}.5{Enter}0{Enter}0{Enter}0{Enter}PL{Enter}6{Enter}.5{Enter}-.5{Enter}10{Enter}0{Enter}PL{Enter}6{Enter}.5{Enter}-.5{Enter}-.5{Enter}0{Enter}L{Enter}3{Enter}3{Enter}.25{Enter}5.5{Enter}2{Enter}90{Enter}'
        ;;
    error_beep_sound) sound_case ;;
    print_screen) print_screen_case ;;
    clipboard_title_save) desktop_case ;;
    recovery_TERM) recovery_case TERM ;;
    recovery_HUP) recovery_case HUP ;;
    error_box) error_box_case ;;
    no_sound) no_sound_case ;;
    window_resize) window_resize_case ;;
    # The window on a desktop at a mode opens at the scale given.
    window_size_1024x768_640x480) window_size_case 1024x768 640x480 1 ;;
    window_size_1024x768_320x341) window_size_case 1024x768 320x341 2 ;;
    window_size_1280x1024_640x480) window_size_case 1280x1024 640x480 2 ;;
    window_size_1280x1024_720x348) window_size_case 1280x1024 720x348 1 ;;
    window_size_1280x1024_320x341) window_size_case 1280x1024 320x341 3 ;;
    *)
        say "$1: FAIL: no such case (window_test.sh --list names them)"
        failures=$((failures + 1))
        ;;
    esac
}

for name in $cases; do run_named_case "$name"; done

if [ "$failures" -ne 0 ]; then
    echo "window_test: $failures case(s) failed" >&2
    exit 1
fi
say "all cases passed"

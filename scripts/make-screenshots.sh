#!/bin/sh
# Makes the pictures of the README and the guide again, through the headless backend:
#   scripts/make-screenshots.sh [KELDRUN]
# KELDRUN is the program to run (default build/keldrun). Run it after a change
# to what the screen shows, look at every picture, and commit them.
set -eu
cd "$(dirname "$0")/.."
keldrun="${1:-build/keldrun}"
if [ ! -x "$keldrun" ]; then
    echo "make-screenshots: $keldrun is not there; build first (make build) or name the program" >&2
    exit 2
fi
deck=docs/plated-beam.deck

# Each run must end normally and leave its picture.
shot() {
    name="$1"
    shift
    rm -f "docs/$name.png"
    "$keldrun" --headless "$@" --screenshot "docs/$name.png"
    [ -s "docs/$name.png" ] || { echo "make-screenshots: docs/$name.png was not written" >&2; exit 1; }
    echo "docs/$name.png"
}

# The disclaimer page as it first appears (its word ENTER then blinks).
shot disclaimer
# The work screen after the deck's three columns are entered: the cursor
# waits in the SHAPE field of column 4.
shot work-screen --keys H "$deck"
# F1 over the same table: the help page takes the sketch area.
shot help --keys 'H{F1}' "$deck"
# Page 1 of the printed calculation sheet of the same deck, and of the
# cap-channel girder, whose deck names its shapes and fills the title block.
for pair in calculation-sheet:"$deck" calculation-sheet-girder:docs/cap-channel-girder.deck; do
    name=${pair%%:*}
    sheet=$(mktemp /tmp/keldrun-sheet-XXXXXX.pdf)
    rm -f "docs/$name.png"
    "$keldrun" --report "${pair#*:}" --pdf "$sheet" >/dev/null
    pdftoppm -f 1 -l 1 -r 72 -png -singlefile "$sheet" "docs/$name"
    rm -f "$sheet"
    [ -s "docs/$name.png" ] || { echo "make-screenshots: docs/$name.png was not written" >&2; exit 1; }
    echo "docs/$name.png"
done
# The page of the girder's sheet that begins its first load case: the normal
# stresses, the shear flow of the weld line and its fillet welds.
name=calculation-sheet-loads
sheet=$(mktemp /tmp/keldrun-sheet-XXXXXX.pdf)
rm -f "docs/$name.png"
"$keldrun" --report docs/cap-channel-girder.deck --load "LC1 Mx=420kft Vy=62" \
    --load "LC2 N=-30 Mx=380kft My=35kft Vx=5.5 Vy=55" --electrode 70 --weld-segment 2 --pdf "$sheet" >/dev/null
pages=$(pdfinfo "$sheet" | sed -n 's/^Pages: *//p')
page=1
while [ "$page" -le "$pages" ] &&
    ! pdftotext -f "$page" -l "$page" "$sheet" - | grep -q "^Load case LC1: normal stress"; do
    page=$((page + 1))
done
[ "$page" -le "$pages" ] || { echo "make-screenshots: no page begins load case LC1" >&2; exit 1; }
pdftoppm -f "$page" -l "$page" -r 72 -png -singlefile "$sheet" "docs/$name"
rm -f "$sheet"
[ -s "docs/$name.png" ] || { echo "make-screenshots: docs/$name.png was not written" >&2; exit 1; }
echo "docs/$name.png"

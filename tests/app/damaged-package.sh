#!/bin/sh
# A damaged package (a cut manifest, a missing archive, a template whose bytes are
# damaged) ends the headless demo run with its first error and exit 3, never an
# abort. $1 the game, $2 the packaged data folder the build made, $3 a scratch folder.
set -u
game="$1"; data="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
fail=0
run() {  # name, expected text
    out=$("$game" --headless --frames 40 --demo frame --seed 1 --packaged "$work/$1" \
          --data "$work/data-$1" 2>&1)
    code=$?
    if [ "$code" -ne 3 ] || ! printf '%s' "$out" | grep -q "game: stopped: .*$2"; then
        echo "$1: exit $code, expected 3 with \"$2\""; printf '%s\n' "$out" | tail -5; fail=1
    fi
}
cp -r "$data" "$work/truncated-manifest"
m="$work/truncated-manifest/AssetBundle/Android/manifest.ab"
head -c $(( $(wc -c < "$m") / 2 )) "$m" > "$m.cut" && mv "$m.cut" "$m"
run truncated-manifest "manifest"
cp -r "$data" "$work/missing-archive"
rm "$work/missing-archive/AssetBundle/Android/frame_tips"
run missing-archive "cannot open .*frame_tips"
cp -r "$data" "$work/damaged-template"
t="$work/damaged-template/AssetBundle/Android/prefabs_start"
size=$(wc -c < "$t")
# 64 bytes of the title screen's template overwritten halfway through the archive.
head -c 64 /dev/zero | dd of="$t" bs=1 seek=$(( size / 2 )) conv=notrunc 2>/dev/null
run damaged-template "prefabs_start: .*damaged"
rm -rf "$work"
exit $fail

#!/bin/sh
# pack-refuses.sh PACK CONTENT OUT TEXT...: the packer must fail on CONTENT and name every TEXT.
pack=$1 content=$2 out=$3
shift 3
rm -rf "$out"
errors=$("$pack" --content "$content" --out "$out" 2>&1)
status=$?
echo "$errors"
[ "$status" -eq 1 ] || { echo "expected exit 1, got $status"; exit 1; }
for text in "$@"; do
    echo "$errors" | grep -qF -- "$text" || { echo "missing: $text"; exit 1; }
done
[ ! -e "$out/AssetBundle/Android/Android" ] || { echo "output was written"; exit 1; }

#!/usr/bin/env bash
# Screenshots of every window, per language and size, for looking at the
# texts: bash scripts/gallery.sh [outdir] [--all-languages]
# Default outdir /tmp/plexa-gallery (kept out of the repository); languages en
# de fr pl, or all 14 with --all-languages (or LANGS="de sv"). Open
# <outdir>/index.html. Builds into build/ as scripts/configure.sh sets it up.
set -euo pipefail
cd "$(dirname "$0")/.."
out=/tmp/plexa-gallery
langs=${LANGS:-"en de fr pl"}
for arg in "$@"; do
    case "$arg" in
    --all-languages) langs="ca cs dk de en es fr it nl no pl pt sv fi" ;;
    -*) echo "unknown option $arg" >&2; exit 2 ;;
    *) out=$arg ;;
    esac
done
sizes=${SIZES:-"1024x768 1920x1080"}

[ -f build/build.ninja ] || bash scripts/configure.sh
cmake --build build --target plexa_gallery plexa_program_data

mkdir -p "$out"
out=$(cd "$out" && pwd)
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
for lang in $langs; do
    rm -rf "${out:?}/$lang" "$config"/*
    echo "gallery: $lang"
    # The program's own start-up picks the language from the system; a
    # settings folder of its own keeps the user's settings out of it.
    env -u LC_ALL -u LC_MESSAGES LANGUAGE="$lang" LANG=C.UTF-8 XDG_CONFIG_HOME="$config" \
        QT_QPA_PLATFORM=offscreen ./build/plexa_gallery "$out" $sizes
done

{
    echo '<!doctype html><meta charset="utf-8"><title>Plexa windows</title>'
    echo '<style>.grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(320px,1fr));gap:12px}'
    echo 'img{width:100%;border:1px solid #aaa}figure{margin:0}figcaption{font:12px sans-serif}</style>'
    for lang in $langs; do
        cat "$out/$lang/index.html"
    done
} > "$out/index.html"
echo "gallery: $out/index.html"

#!/usr/bin/env bash
# Finishes the linked page in PAGE_DIR: adds the app manifest and its icons
# (drawn by the art tool into ICON_DIR), writes the service worker with a cache
# named after the content of every file it keeps, and writes a Brotli and a
# gzip copy of each file for servers that send files compressed
# (scripts/web-serve.py). Run again after any change to the page's files.
#
# Usage: finish-page.sh PAGE_DIR ICON_DIR
set -euo pipefail
page="$(realpath "${1:?usage: finish-page.sh PAGE_DIR ICON_DIR}")"
icons="${2:?usage: finish-page.sh PAGE_DIR ICON_DIR}"
here="$(dirname "$(realpath "$0")")"

cp "$here/manifest.webmanifest" "$page/"
# The icons get a palette, as the game's images do.
if [ "$(realpath "$icons")" != "$page" ]; then
  for icon in icon-192.png icon-512.png; do
    "$here/compact-asset.sh" "$icons/$icon" "$page/$icon"
  done
fi

kept=(index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png)
version="$(cd "$page" && sha256sum "${kept[@]}" | sha256sum | cut -c1-16)"
# './' is the page as the browser asks for it; the rest by name.
list="'./'"
for file in "${kept[@]}"; do
  list+=", '$file'"
done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$here/service-worker.js" >"$page/service-worker.js"

compressing=()
for file in "${kept[@]}" service-worker.js; do
  brotli --force --best --output="$page/$file.br" "$page/$file" &
  compressing+=($!)
  gzip --best --no-name --stdout "$page/$file" >"$page/$file.gz"
done
for job in "${compressing[@]}"; do
  wait "$job"
done
echo "finish-page: version $version"

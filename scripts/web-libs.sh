#!/usr/bin/env bash
# Builds the libraries the browser build links, as static WebAssembly
# libraries, from Debian's own source packages: SDL2, SDL2_image (its
# built-in PNG/JPEG loader), FreeType and SDL2_ttf, SDL2_mixer (WAV, and
# Ogg Vorbis through the stb_vorbis decoder it carries),
# tinyxml2, and OpenSSL's libcrypto (for the image cipher). Only the parts the
# game uses are built. The result is cached in build/web-libs/prefix; a run
# with the cache in place does nothing.
#
# Usage: scripts/web-libs.sh [BUILD_ROOT]   (default: build/web-libs)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(realpath -m "${1:-build/web-libs}")"
prefix="$root/prefix"
stamp="$prefix/.built"
# The cache is only as good as the recipe that made it.
recipe_hash="$(sha256sum "$0" | cut -c1-16)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe_hash" ]; then
  exit 0
fi
jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6
# Emscripten is Debian's, so it runs on Debian's Python, whatever else is on PATH.
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=/usr/bin/python3

# Source packages, pinned to the versions the desktop build uses. A
# security update can leave the archive, so each falls back to whatever
# version the archive has now.
sources=(
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-mixer=2.6.2+dfsg-2
  freetype=2.12.1+dfsg-5+deb12u4
  tinyxml2=9.0.0+dfsg-3.1
  openssl=3.0.20-1~deb12u2
)

fetch_sources() {
  # A private apt setup with deb-src lines, so the system's apt files stay as they are.
  local apt="$root/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$root/src"
  cat >"$apt/sources.list" <<'EOF'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
  local options=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o Dir::Etc::sourceparts=-
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${options[@]}" update -qq
  local entry name
  for entry in "${sources[@]}"; do
    name="${entry%%=*}"
    if ls "$root/src/${name}_"*.orig.tar.* >/dev/null 2>&1; then
      continue
    fi
    (cd "$root/src" && { apt-get "${options[@]}" source --download-only -qq "$entry" ||
      apt-get "${options[@]}" source --download-only -qq "$name" || true; })
    ls "$root/src/${name}_"*.orig.tar.* >/dev/null 2>&1 || {
      echo "web-libs: could not fetch the source of $name" >&2
      exit 1
    }
  done
}

# Unpacks the upstream tarball of a source package; prints the folder.
unpack() {
  local name="$1" tarball
  tarball="$(ls "$root/src/${name}_"*.orig.tar.* | grep -v '\.asc$' | head -n1)"
  mkdir -p "$root/work/$name"
  tar -xf "$tarball" -C "$root/work/$name" --strip-components=1
  echo "$root/work/$name"
}

# Runs a build step with its output in a log, shown only when the step fails.
logged() {
  local log="$1"
  shift
  "$@" >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    echo "web-libs: failed; the whole output is in $log" >&2
    exit 1
  }
}

cmake_build() {
  local source="$1"
  shift
  logged "$source/configure.log" emcmake cmake -S "$source" -B "$source/build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  logged "$source/build.log" cmake --build "$source/build" -j "$jobs"
  logged "$source/install.log" cmake --install "$source/build"
}

build_sdl2() {
  local source
  source="$(unpack libsdl2)"
  # No threads: threads in a page need cross-origin isolation.
  cmake_build "$source" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF \
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF -DSDL_FILESYSTEM=OFF
}

build_sdl2_image() {
  local source
  source="$(unpack libsdl2-image)"
  cmake_build "$source" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_freetype() {
  local source
  source="$(unpack freetype)"
  cmake_build "$source" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  local source
  source="$(unpack libsdl2-ttf)"
  cmake_build "$source" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_sdl2_mixer() {
  local source
  source="$(unpack libsdl2-mixer)"
  cmake_build "$source" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_WAVE=ON
}

build_tinyxml2() {
  local source
  source="$(unpack tinyxml2)"
  cmake_build "$source" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
}

build_libcrypto() {
  local source
  source="$(unpack openssl)"
  # libcrypto alone, with AES and what its EVP layer needs; no assembly, threads or sockets.
  # Built for size, without the error strings (the game reports a failed decryption itself).
  (cd "$source" && logged configure.log ./Configure linux-generic32 -Os no-err no-asm no-threads no-shared no-dso no-engine no-sock \
    no-ui-console no-tests no-afalgeng no-async no-autoload-config no-module no-legacy no-ssl no-tls \
    no-dtls no-comp no-ct no-ocsp no-cms no-ts no-srp no-psk no-srtp no-rfc3779 no-secure-memory \
    no-stdio no-dgram no-padlockeng no-capieng no-ssl-trace no-gost no-idea no-mdc2 no-rc2 no-rc4 \
    no-rc5 no-seed no-sm2 no-sm3 no-sm4 no-whirlpool no-blake2 no-aria no-bf no-camellia no-cast \
    no-des no-md4 no-rmd160 no-siphash no-scrypt no-ocb no-siv no-poly1305 no-chacha no-cmac no-ec \
    no-dh no-dsa no-multiblock --prefix="$prefix" CC=emcc AR=emar RANLIB=emranlib &&
    logged build.log make -j "$jobs" build_generated libcrypto.a)
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$source/libcrypto.a" "$prefix/lib/"
  cp -r "$source/include/openssl" "$prefix/include/"
}

rm -rf "$root/work" "$prefix"
fetch_sources
echo "web-libs: building the WebAssembly libraries into $prefix (a few minutes, once)"
build_sdl2
build_sdl2_image
build_freetype
build_sdl2_ttf
build_sdl2_mixer
build_tinyxml2
build_libcrypto
echo "$recipe_hash" >"$stamp"
echo "web-libs: done"

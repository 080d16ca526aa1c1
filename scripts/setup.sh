#!/usr/bin/env bash
# Installs whatever this machine lacks to build, run and test the program:
# Debian packages and the front end's npm packages. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config nodejs
  libgtk-3-dev libwebkit2gtk-4.1-dev libsodium-dev libarchive-dev
  libbrotli-dev libnotify-dev nlohmann-json3-dev libcurl4-openssl-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  # the web view's media: H.264 and AAC decoders for media source
  # extensions (hls.js), and its own HLS playback (HLS demuxer, MPEG-TS)
  gstreamer1.0-libav gstreamer1.0-plugins-bad
  # tests: a real desktop session, browsers and drivers, protocol peers
  xvfb xauth openbox dbus dbus-x11 dunst libnotify-bin xdotool x11-utils
  webkit2gtk-driver chromium chromium-driver minisign
  ffmpeg
  fonts-dejavu-core
)

missing=()
for pkg in "${APT_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm packages: reinstall only when the lock file changed since the last install.
stamp=node_modules/.orvello-lock-hash
want=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
  echo "setup: installing npm packages"
  npm ci --no-audit --no-fund --loglevel=error
  echo "$want" >"$stamp"
fi

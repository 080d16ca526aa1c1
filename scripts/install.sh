#!/usr/bin/env bash
# Installs a release archive into FOLDER in the layout that updates work on:
#
#   FOLDER/current -> versions/<id>     the version that starts
#   FOLDER/versions/<id>/orvello        one folder per installed version
#
# Start the program as FOLDER/current/orvello. Installing into a folder that
# already holds a version switches `current` in one rename, as an update
# does. Usage: scripts/install.sh ARCHIVE FOLDER
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 ARCHIVE FOLDER" >&2
  exit 2
fi
archive=$1
mkdir -p "$2/versions"
folder=$(cd "$2" && pwd -P)

version=$(mktemp -d "$folder/versions/install-XXXXXX")
trap 'rm -rf "$version"' ERR
tar --extract --gzip --file "$archive" --directory "$version" --no-same-owner
if [ ! -f "$version/orvello" ] || [ ! -x "$version/orvello" ]; then
  echo "install: $archive holds no program \"orvello\"" >&2
  rm -rf "$version"
  exit 1
fi
link="$folder/.current-$$"
ln -s "versions/$(basename "$version")" "$link"
mv -T "$link" "$folder/current"
echo "$folder/current/orvello"

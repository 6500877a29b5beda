#!/usr/bin/env bash
# Sourced: debian_source PACKAGE DIRECTORY unpacks the source of a Debian
# package from the source archive of the Debian release the machine runs
# (`apt-get source`) into DIRECTORY, once, and prints the path of the unpacked
# tree.  When no deb-src entry is configured, it adds one for the archive the
# machine already uses, in a file of its own: a copy of the existing entries
# with their type changed to deb-src.  Uses sudo when not root.
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

debian_source_entries_exist() {
  grep -qsE '^Types:.*\bdeb-src\b' /etc/apt/sources.list.d/*.sources ||
    grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

add_debian_source_entries() {
  local sudo=() sources=/etc/apt/sources.list.d/debian.sources
  ((EUID == 0)) || sudo=(sudo)
  if [[ -f $sources ]]; then
    echo "Adding deb-src entries for the Debian archive in /etc/apt/sources.list.d/debian-src.sources"
    sed -E 's/^Types:.*/Types: deb-src/' "$sources" |
      "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  elif grep -qsE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
    echo "Adding deb-src entries for the Debian archive in /etc/apt/sources.list.d/debian-src.list"
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' /etc/apt/sources.list |
      "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  else
    echo "No Debian archive is configured in /etc/apt: cannot fetch source packages" >&2
    return 1
  fi
  "${sudo[@]}" apt-get update -qq
}

debian_source() {
  local package=$1 directory=$2 tree
  tree=$(find "$directory" -mindepth 1 -maxdepth 1 -type d -name "$package-*" 2>/dev/null | head -1)
  if [[ -z $tree ]]; then
    ensure_packages dpkg-dev >&2 # dpkg-source unpacks what apt-get source fetches
    debian_source_entries_exist || add_debian_source_entries >&2
    mkdir -p "$directory"
    # The lists may predate the deb-src entries: update them once if needed.
    (cd "$directory" && apt-get source -qq "$package" >/dev/null 2>&1) || {
      local sudo=()
      ((EUID == 0)) || sudo=(sudo)
      "${sudo[@]}" apt-get update -qq >&2
      (cd "$directory" && apt-get source -qq "$package" >&2)
    } || {
      echo "apt-get source $package failed" >&2
      return 1
    }
    tree=$(find "$directory" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -1)
  fi
  [[ -n $tree ]] || {
    echo "apt-get source $package left no $package-* directory in $directory" >&2
    return 1
  }
  echo "$tree"
}

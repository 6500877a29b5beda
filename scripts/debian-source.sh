#!/usr/bin/env bash
# Sourced: debian_source PACKAGE DIRECTORY unpacks the source of a Debian
# package from the source archive of the Debian release the machine runs
# (`apt-get source`) into DIRECTORY, once, and prints the path of the unpacked
# tree.  When no deb-src entry is configured, it adds one for the archive the
# machine already uses, in a file of its own: a copy of the existing entries
# with their type changed to deb-src.  Uses sudo when not root.
#
# When apt-get source fails but has left the .dsc and the original tarball
# in DIRECTORY (a mirror may lack Debian's own diff or debian.tar), the
# original tarball is unpacked alone, into PACKAGE-UPSTREAM_VERSION as
# dpkg-source would name it: once the .dsc matches the archive's index (its
# SHA-256 and size as apt-cache showsrc lists them) and the tarball matches
# the .dsc's Checksums-Sha256.  It says so on stderr: the tree is upstream's,
# without Debian's changes.  Otherwise it fails as apt-get source did.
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

# The Checksums-Sha256 entries ("SUM SIZE NAME") of the source records on
# stdin: a .dsc, or what apt-cache showsrc prints.
debian_source_sums() {
  awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1, $2, $3 }'
}

# True when FILE's SHA-256 and size are those of ENTRY ("SUM SIZE NAME").
debian_source_matches() {  # file entry
  local sum size
  read -r sum size _ <<<"$2"
  [[ -n $sum && $(sha256sum "$1" | cut -d' ' -f1) == "$sum" && $(stat -c %s "$1") == "$size" ]]
}

debian_source_from_orig() {  # package directory
  local package=$1 directory=$2 dsc entry version upstream orig tree staging
  dsc=$(find "$directory" -maxdepth 1 -name "${package}_*.dsc" | sort -V | tail -1)
  [[ -n $dsc ]] || return 1
  entry=$(apt-cache showsrc --only-source "$package" 2>/dev/null | debian_source_sums |
    awk -v name="$(basename "$dsc")" '$3 == name' | head -1)
  debian_source_matches "$dsc" "$entry" || {
    echo "$(basename "$dsc") is not the one the archive's index lists" >&2
    return 1
  }
  # The original tarball, alone: no .orig-COMPONENT tarballs beside it.
  entry=$(debian_source_sums <"$dsc" | awk '$3 ~ /\.orig(-[^.]+)?\.tar\.[a-z0-9]+$/')
  [[ -n $entry && $(wc -l <<<"$entry") == 1 && $entry == *.orig.tar.* ]] || return 1
  orig=$directory/${entry##* }
  [[ -f $orig ]] || return 1
  debian_source_matches "$orig" "$entry" || {
    echo "$(basename "$orig") does not match the SHA-256 or the size in $(basename "$dsc")" >&2
    return 1
  }
  version=$(sed -nE 's/^Version: //p' "$dsc" | head -1)
  upstream=${version#*:}
  tree=$directory/$package-${upstream%-*}
  echo "apt-get source $package failed: unpacking $(basename "$orig") alone (its SHA-256 as in" \
    "$(basename "$dsc")) into $tree, the upstream source without Debian's changes" >&2
  staging=$(mktemp -d "$directory/.$package-XXXXXX")
  tar -xf "$orig" -C "$staging" --no-same-owner || { rm -rf "$staging"; return 1; }
  # One top directory is the tree (dpkg-source renames it); otherwise the
  # tarball's entries are.
  local entries=("$staging"/*)
  if ((${#entries[@]} == 1)) && [[ -d ${entries[0]} ]]; then
    mv -T "${entries[0]}" "$tree" 2>/dev/null || [[ -d $tree ]]
  else
    chmod 755 "$staging"
    mv -T "$staging" "$tree" 2>/dev/null || [[ -d $tree ]]
  fi
  local moved=$?
  rm -rf "$staging"
  return "$moved"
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
    } || debian_source_from_orig "$package" "$directory" || {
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

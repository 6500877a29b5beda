#!/usr/bin/env bash
# Sourced: ensure_packages PACKAGE... installs the Debian packages among those
# named that are not installed yet.  When every one is there it does nothing,
# not even an apt-get update; otherwise it updates the package lists first,
# since on a new machine they may be empty or old.  Uses sudo when not root.
# Returns non-zero when the update or the install fails.
ensure_packages() {
  local package missing=() sudo=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing missing packages: ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >/dev/null
}

#!/usr/bin/env bash
# Sourced by the Linux sides of the web tests, which drive a program on
# $DISPLAY as the page is driven: real X input to its windows
# (tests/support/xdotool_input.sh) and their pictures (tests/windows/
# pictures.sh).
source "$(dirname "${BASH_SOURCE[0]}")/../support/xdotool_input.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../windows/pictures.sh"

#!/usr/bin/env bash
# Builds the Debian packages with CPack, unpacks them into a scratch root with
# dpkg -x, and checks their files and control fields: the program package
# depends on the package of every shared library the program loads; the
# library package carries the shared library, its symbols file and the
# ldconfig trigger; the development package depends on the library package of
# its version, holds the reference manual, and is complete enough to build
# the consumer example, which then depends on the library package.
# Debian's own checkers judge what a desktop user gets: lintian the packages,
# desktop-file-validate the menu entry, appstreamcli the metadata, man the
# manual page.
#
# The packages are built as a packager builds them: from a tree of their own
# configured for /usr (so that libraries and the pkg-config module go to
# Debian's multiarch directories) with the shared library and without the
# tests, as the package preset does.  The C demo's test and the shared
# library's tests use the tree and the unpacked root afterwards.
#
#   debian_test.sh CMAKE CPACK CXX LINK_FLAGS SOURCE_DIR EXAMPLE_DIR WORK_DIR
set -euo pipefail
cmake=$1 cpack=$2 cxx=$3 link_flags=$4 source=$5 example=$6 work=$7
root=$work/root
build=$work/build

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$root"
"$cmake" -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF >"$work/configure.log" ||
  { cat "$work/configure.log"; fail "the packaging tree does not configure"; }
"$cmake" --build "$build" -j2 >"$work/packaging-build.log" ||
  { cat "$work/packaging-build.log"; fail "the packaging tree does not build"; }
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack did not build the packages"; }

program_deb=$(echo "$work"/spheres_*.deb)
library_deb=$(echo "$work"/libspheres-viewer1_*.deb)
dev_deb=$(echo "$work"/libspheres-viewer-dev_*.deb)
[[ -f $program_deb ]] || fail "no spheres package in $work"
[[ -f $library_deb ]] || fail "no libspheres-viewer1 package in $work"
[[ -f $dev_deb ]] || fail "no libspheres-viewer-dev package in $work"

field() { dpkg-deb -f "$1" "$2"; }
[[ $(field "$program_deb" Package) == spheres ]] || fail "program package misnamed"
[[ $(field "$library_deb" Package) == libspheres-viewer1 ]] || fail "library package misnamed"
[[ $(field "$dev_deb" Package) == libspheres-viewer-dev ]] || fail "development package misnamed"
for deb in "$program_deb" "$library_deb" "$dev_deb"; do
  [[ $(field "$deb" Architecture) == "$(dpkg --print-architecture)" ]] ||
    fail "$(basename "$deb"): architecture $(field "$deb" Architecture)"
  [[ -n $(field "$deb" Maintainer) && -n $(field "$deb" Description) ]] ||
    fail "$(basename "$deb"): no maintainer or description"
done

# Each package holds its own part of the install and nothing of the other's.
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort; }  # links by their own names
libdir=/usr/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
app_id=io.github.spheres.Spheres
expected_program=$(printf '%s\n' /usr/bin/spheres /usr/share/applications/$app_id.desktop \
  /usr/share/icons/hicolor/scalable/apps/$app_id.svg /usr/share/metainfo/$app_id.metainfo.xml \
  /usr/share/man/man6/spheres.6.gz /usr/share/doc/spheres/{copyright,changelog.gz} | sort)
expected_library=$(printf '%s\n' "$libdir"/libspheres-viewer.so.1{,.0.0} \
  /usr/share/doc/libspheres-viewer1/{copyright,changelog.gz} | sort)
expected_dev=$(printf '%s\n' /usr/include/spheres-viewer/{labels.h,viewer.h,viewer_gl.h,viewer_state.h} \
  "$libdir"/libspheres-viewer.{a,so} \
  "$libdir"/cmake/SpheresViewer/SpheresViewer{Config,ConfigVersion,StaticTargets,SharedTargets}.cmake \
  "$libdir"/pkgconfig/spheres-viewer{,-static}.pc \
  /usr/share/doc/libspheres-viewer-dev/{copyright,changelog.gz} | sort)
manual=/usr/share/doc/libspheres-viewer-dev/html
diff <(echo "$expected_program") <(files "$program_deb") ||
  fail "program package files differ (< expected, > packaged)"
diff <(echo "$expected_library") <(files "$library_deb") ||
  fail "library package files differ (< expected, > packaged)"
diff <(echo "$expected_dev") <(files "$dev_deb" | grep -v -e 'Targets-.*\.cmake$' -e "^$manual/") ||
  fail "development package files differ (< expected, > packaged)"
# The list is read whole before it is searched: grep -q stops at its match,
# and under pipefail the writer's broken pipe would fail the check.
dev_files=$(files "$dev_deb")
for kind in Static Shared; do
  grep -q "SpheresViewer${kind}Targets-.*\.cmake$" <<<"$dev_files" ||
    fail "development package has no per-configuration targets file of the $kind library"
done
grep -qx "$manual/index.html" <<<"$dev_files" || fail "development package has no manual in $manual"

for deb in "$program_deb" "$library_deb" "$dev_deb"; do dpkg -x "$deb" "$root"; done
[[ -x $root/usr/bin/spheres ]] || fail "spheres is not executable in the unpacked root"

# lintian prints one tag a line; any error or warning fails.  (Run as root,
# it also says on standard error that it should not be.)
lintian "$program_deb" "$library_deb" "$dev_deb" >"$work/lintian.log" 2>"$work/lintian.err" ||
  [[ -s $work/lintian.log ]] || { cat "$work/lintian.err"; fail "lintian did not run"; }
cat "$work/lintian.log"
! grep -E '^[EW]: ' "$work/lintian.log" >/dev/null || fail "lintian reports errors or warnings"

# The menu entry, its icon and the metadata name one another by the id.
share=$root/usr/share
desktop=$share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli rejects the metadata"
[[ $(sed -n 's/^Icon=//p' "$desktop") == "$app_id" ]] || fail "the menu entry names another icon"
[[ $(sed -n 's/^Exec=//p' "$desktop") == spheres ]] || fail "the menu entry starts another program"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$share/metainfo/$app_id.metainfo.xml" || fail "the metadata names another menu entry"
grep -q "<image>https://.*/docs/screenshot.png</image>" "$share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata names no screenshot"

# The changelog's newest entry and the metadata's newest release are the
# package's version; both packages carry the same machine-readable copyright.
version=$(field "$program_deb" Version)
zcat "$share/doc/spheres/changelog.gz" >"$work/changelog"
[[ $(dpkg-parsechangelog -l "$work/changelog" -S Version) == "$version" ]] ||
  fail "the changelog's newest entry is not version $version"
grep -q "<release version=\"$version\"" "$share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata lists no release $version"
cmp "$share/doc/spheres/copyright" "$share/doc/libspheres-viewer-dev/copyright" ||
  fail "the packages' copyright files differ"
head -1 "$share/doc/spheres/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -qx 'License: Expat' "$share/doc/spheres/copyright" || fail "the copyright file names no MIT licence"

# The manual page renders without a groff warning and documents the GLUT
# options, the controls and the exit status.
page=$share/man/man6/spheres.6.gz
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" >"$work/man.txt" \
  2>"$work/man.err" || fail "man cannot render the manual page"
[[ ! -s $work/man.err ]] || { cat "$work/man.err"; fail "groff warns about the manual page"; }
sed -i 's/.\x08//g' "$work/man.txt"  # bold and underline are overstruck characters
for text in -display -geometry -iconic -direct -indirect -gldebug -sync --help --version \
  CONTROLS "EXIT STATUS" "Page Up / Page Down" Escape Quitter; do
  grep -qF -- "$text" "$work/man.txt" || fail "the manual page does not say '$text'"
done

# The packaged program answers --version without a display.
[[ $(env -u DISPLAY "$root/usr/bin/spheres" --version) == "spheres $version" ]] ||
  fail "the packaged spheres does not answer --version with 'spheres $version'"

# The package that owns a library file; with a merged /usr, dpkg knows each
# file under one of its two names only.
owner() {
  local path=$1 real
  real=$(realpath "$path")
  for candidate in "$path" "$real" "${real#/usr}" "/usr$path"; do
    dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
  done
  return 1
}
depends=$(field "$program_deb" Depends)
echo "spheres Depends: $depends"
[[ $depends == *libglut3* ]] || fail "spheres does not depend on the GLUT library"
program=$root/usr/bin/spheres
for needed in $(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}'); do
  path=$(ldd "$program" | awk -v lib="$needed" '$1 == lib {print $3}')
  [[ -n $path ]] || fail "$needed, needed by spheres, is not found on this machine"
  package=$(owner "$path") || fail "no package owns $path"
  tr ',|' '\n\n' <<<"$depends" | awk '{print $1}' | grep -qx "$package" ||
    fail "spheres needs $needed from $package, which Depends does not name"
done

dev_depends=$(field "$dev_deb" Depends)
echo "libspheres-viewer-dev Depends: $dev_depends"
[[ $dev_depends == *libglut-dev* && $dev_depends == *libgl-dev* ]] ||
  fail "libspheres-viewer-dev does not depend on the GLUT and OpenGL development packages"

# The library package: the soname, its links, and the control files that give
# the programs built against it their dependency and run ldconfig.
[[ $dev_depends == *"libspheres-viewer1 (= $version)"* ]] ||
  fail "libspheres-viewer-dev does not depend on libspheres-viewer1 of its own version"
library=$root$libdir/libspheres-viewer.so.1.0.0
[[ $(objdump -p "$library" | awk '$1 == "SONAME" {print $2}') == libspheres-viewer.so.1 ]] ||
  fail "the packaged library's soname is not libspheres-viewer.so.1"
[[ $(readlink "$root$libdir/libspheres-viewer.so.1") == libspheres-viewer.so.1.0.0 &&
   $(readlink "$root$libdir/libspheres-viewer.so") == libspheres-viewer.so.1 ]] ||
  fail "the library's links do not lead from libspheres-viewer.so to libspheres-viewer.so.1.0.0"
control=$work/library-control
dpkg-deb -e "$library_deb" "$control"
for file in symbols shlibs triggers; do
  [[ -f $control/$file ]] || fail "libspheres-viewer1 has no $file control file"
done
for file in postinst postrm; do
  [[ ! -e $control/$file ]] || fail "libspheres-viewer1 has a $file: ldconfig runs by its trigger"
done
grep -qx 'activate-noawait ldconfig' "$control/triggers" || fail "the trigger is not ldconfig's"
grep -qx "libspheres-viewer 1 libspheres-viewer1 (>= $version)" "$control/shlibs" ||
  fail "the shlibs file does not name libspheres-viewer1 (>= $version): $(cat "$control/shlibs")"
# dpkg-gensymbols compares the symbols file with the library, as a Debian
# package build does: a name in one and not the other fails.
packaging=$work/dpkg
mkdir -p "$packaging/debian/libspheres-viewer1/DEBIAN" "$packaging/debian/libspheres-viewer1$libdir"
printf 'Source: spheres\n\nPackage: libspheres-viewer1\nArchitecture: any\n' >"$packaging/debian/control"
cp -a "$root$libdir"/libspheres-viewer.so.1* "$packaging/debian/libspheres-viewer1$libdir/"
cp "$control/symbols" "$packaging/debian/libspheres-viewer1/DEBIAN/symbols"
(cd "$packaging" && dpkg-gensymbols -c4 -plibspheres-viewer1 -v"$version" \
  -Pdebian/libspheres-viewer1 -I"$control/symbols" -O/dev/null) ||
  fail "the symbols file and the packaged library's symbols differ (above)"

# The unpacked development package serves as the prefix of a real build.
"$cmake" -S "$example" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$root/usr" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_EXE_LINKER_FLAGS="$link_flags" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/configure.log" ||
  { cat "$work/configure.log"; fail "the consumer does not configure against the package"; }
found=$(sed -n 's/^SpheresViewer_DIR:PATH=//p' "$work/consumer/CMakeCache.txt")
[[ $found == "$root"/* ]] || fail "SpheresViewer found in '$found', not in $root"
"$cmake" --build "$work/consumer" >"$work/build.log" ||
  { cat "$work/build.log"; fail "the consumer does not build against the package"; }
# It links the shared library, and dpkg-shlibdeps, which finds the symbols
# file in the library's package tree, makes it depend on libspheres-viewer1.
consumer=$work/consumer/teapot
objdump -p "$consumer" | awk '$1 == "NEEDED" {print $2}' | grep -qx libspheres-viewer.so.1 ||
  fail "the consumer built against the package does not load libspheres-viewer.so.1"
consumer_depends=$(cd "$packaging" && dpkg-shlibdeps -O -l"$root$libdir" "$consumer" 2>/dev/null)
echo "The consumer's $consumer_depends"
[[ $consumer_depends == *"libspheres-viewer1 (>= $version)"* ]] ||
  fail "a program built against the package would not depend on libspheres-viewer1 (>= $version)"

# The reference manual has an entry for every name of viewer.h and
# viewer_state.h: each exported function and variable, each record and
# enumeration, each enumerated constant.
html=$root$manual
names=$(grep -v '^#' "$source/tests/package/exported_symbols.txt" | awk 'NF && $2 != "static" {print $1}')
names+=" ViewerState ViewVolume LabelState FontSet ViewerWindowSizes InteractionMode"
names+=" MODE_NONE MODE_SHIFT MODE_SHIFT_CTRL MODE_CTRL MODE_ALT MODE_CTRL_ALT"
names+=" VIEWER_KEY_ENTER VIEWER_KEY_ESCAPE LABEL_TEXT_SIZE FONT_COUNT FONT_LIST_COUNT"
names+=" FONT_WINDOW_SLOTS VIEWER_API"
# Doxygen heads each entry with a "memname" cell (functions, variables,
# types, macros), each enumerated constant with a "fieldname" cell, and each
# record with a page of its own.
entries=$(cat "$html"/*.html | grep -oE 'class="(memname|fieldname)">.*</td>|<title>.*: [A-Za-z]+ Struct Reference</title>' |
  sed 's/<[^>]*>/ /g; s/&#160;/ /g; s/::/ /g; s/[^A-Za-z0-9_]/ /g' | tr ' ' '\n' | sort -u)
for name in $names; do
  grep -qx "$name" <<<"$entries" || fail "the manual has no entry for $name"
done
echo "The manual in $manual has an entry for each of the $(wc -w <<<"$names") public names."
echo "The packages unpacked into $root hold their files, and the consumer builds against them."

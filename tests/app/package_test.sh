#!/usr/bin/env bash
# The files a distribution takes from us, checked with its own tools: the
# manual page (mandoc), the menu entry (desktop-file-validate), the AppStream
# data (appstreamcli), and the Debian package built by cpack (lintian,
# dpkg-deb). A check whose tool is missing is skipped; the test then counts
# as skipped once the others have passed.
#
# usage: package_test.sh BUILD_DIR VERSION BINDIR DATADIR [MODULEDIR]
set -euo pipefail

build=$(realpath "$1")
version=$2
bindir=$3
datadir=$4
moduledir=${5:-}  # where the window's module is, if the game has a window
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
missing=()

fail() {
    echo "FAIL: $*"
    exit 1
}
have() {
    command -v "$1" > /dev/null 2>&1 && return 0
    missing+=("$1")
    return 1
}
# quiet NAME COMMAND...: COMMAND must succeed and print nothing.
quiet() {
    local name=$1
    shift
    if ! "$@" > "$work/report" 2>&1 || [[ -s $work/report ]]; then
        cat "$work/report"
        fail "$name"
    fi
    echo "ok: $name"
}

source=$(realpath "$(dirname "$0")/../..")
metainfo=$build/dist/org.example.korvan2.metainfo.xml

if have mandoc; then quiet "mandoc -T lint korvan2.6" mandoc -T lint "$build/dist/korvan2.6"; fi
if have desktop-file-validate; then
    # The menu entry as the install writes it: the binary by its full path
    # in either layout, quoted in Exec where the path asks for it (a
    # backslash is written twice in any value, once more inside quotes).
    e=$work/entry
    while IFS='|' read -r bindir_given prefix exec tryexec; do
        rm -rf "$e"
        cmake -DKORVAN2_DESKTOP_ENTRY="$source/dist/org.example.korvan2.desktop" \
            -DKORVAN2_DESKTOP_WORK="$e/made" -DKORVAN2_BINDIR="$bindir_given" \
            -DKORVAN2_APPLICATIONS_DIR=share/applications -DCMAKE_INSTALL_PREFIX="$prefix" \
            -P "$source/dist/install_desktop_entry.cmake" > /dev/null
        entry=$prefix/share/applications/org.example.korvan2.desktop
        quiet "desktop-file-validate, binary in $bindir_given" desktop-file-validate "$entry"
        grep -qxF -- "Exec=$exec --window --save-dir-xdg" "$entry" &&
            grep -qxF -- "TryExec=$tryexec" "$entry" || { cat "$entry"; fail "Exec or TryExec"; }
        # Its action for a listener: the window that speaks.
        grep -qxF -- "Exec=$exec --window --speak --save-dir-xdg" "$entry" &&
            grep -qxF -- "Name[sk]=Hrať nahlas" "$entry" || { cat "$entry"; fail "the action"; }
    done << END
games|$e/usr|$e/usr/games/korvan2|$e/usr/games/korvan2
bin|$e/opt/korvan2|$e/opt/korvan2/bin/korvan2|$e/opt/korvan2/bin/korvan2
$e/my games|$e/usr|"$e/my games/korvan2"|$e/my games/korvan2
$e/a\\b"\$%|$e/usr|"$e/a\\\\\\\\b\\\\"\\\\\$%%/korvan2"|$e/a\\\\b"\$%/korvan2
END
fi
if have appstreamcli; then
    # No network here: the screenshots' addresses are not fetched.
    if ! appstreamcli validate --no-net --pedantic "$metainfo" > "$work/report" 2>&1; then
        cat "$work/report"
        fail "appstreamcli validate"
    fi
    echo "ok: appstreamcli validate"
fi
# A software centre in a Slovak locale shows Slovak throughout: each
# paragraph has its translation, and the game says it is in Slovak.
english=$(grep -c '^ *<p>' "$metainfo" || true)
slovak=$(grep -c '^ *<p xml:lang="sk">' "$metainfo" || true)
((english > 0 && english == slovak)) || fail "metainfo: $english paragraphs, $slovak in Slovak"
grep -qF '<lang>sk</lang>' "$metainfo" || fail "metainfo: no <languages> naming Slovak"
grep -qF '<lang>en</lang>' "$metainfo" || fail "metainfo: no <languages> naming English"
# Each screenshot is in the repository, at the size the metainfo gives.
shots=0
while read -r width height name; do
    shot=$source/dist/screenshots/$name
    [[ -f $shot ]] || fail "metainfo: $name is not in dist/screenshots"
    if have file; then
        file -b "$shot" | grep -q "^PNG image data, $width x $height," ||
            fail "$name: $(file -b "$shot"), not $width x $height"
    fi
    shots=$((shots + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">https://korvan2\.example\.org/screenshots/\([a-z]*\.png\)</image>.*|\1 \2 \3|p' "$metainfo")
((shots > 0 && shots == $(grep -c "<image" "$metainfo"))) || fail "metainfo: a screenshot of no file in dist/screenshots"
echo "ok: metainfo in Slovak throughout, $shots screenshots in the repository"

if have cpack && have dpkg-deb && have dpkg-shlibdeps && have file; then
    cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" > "$work/report" 2>&1 ||
        { cat "$work/report"; fail "cpack -G DEB"; }
    deb=$(echo "$work"/package/korvan2_*.deb)
    [[ -f $deb ]] || fail "cpack made no korvan2_*.deb"
    echo "ok: cpack -G DEB: $(basename "$deb"), $(stat -c %s "$deb") bytes"

    field() { dpkg-deb -f "$deb" "$1"; }
    [[ $(field Version) == "$version"-* ]] || fail "package version $(field Version), not $version"
    [[ $(field Section) == games ]] || fail "section $(field Section)"
    # The libraries come from dpkg-shlibdeps, with their versions.
    [[ $(field Depends) =~ libc6\ \(\>=\ [0-9.]+\) ]] || fail "depends: $(field Depends)"
    [[ $(field Depends) == *libncursesw6* ]] || fail "depends: $(field Depends)"
    dpkg-deb -c "$deb" | awk '{print $1, $6}' > "$work/contents"
    icons=./usr/share/icons/hicolor
    for expected in "-rwxr-xr-x ./usr/$bindir/korvan2" \
        "-rw-r--r-- ./usr/$datadir/smery.dat" "-rw-r--r-- ./usr/$datadir/popisy.dat" \
        "-rw-r--r-- ./usr/$datadir/predmety.dat" "-rw-r--r-- ./usr/$datadir/pouzi.dat" \
        "-rw-r--r-- ./usr/share/man/man6/korvan2.6.gz" \
        "-rw-r--r-- ./usr/share/applications/org.example.korvan2.desktop" \
        "-rw-r--r-- $icons/scalable/apps/org.example.korvan2.svg" \
        "-rw-r--r-- ./usr/share/metainfo/org.example.korvan2.metainfo.xml" \
        "-rw-r--r-- ./usr/share/doc/korvan2/copyright" \
        "-rw-r--r-- ./usr/share/doc/korvan2/changelog.Debian.gz" \
        "-rw-r--r-- ./usr/share/doc/korvan2/README.md.gz" \
        "-rw-r--r-- ./usr/share/lintian/overrides/korvan2" \
        ${moduledir:+"-rw-r--r-- ./usr/$moduledir/korvan2-window.so"}; do
        grep -qxF -- "$expected" "$work/contents" || {
            cat "$work/contents"
            fail "dpkg-deb -c: no $expected"
        }
    done
    # Nothing else but directories.
    others=$(grep -v '^d' "$work/contents" | grep -vc -e "/korvan2$" -e '\.dat$' -e '/korvan2-window\.so$' \
        -e 'korvan2\.6\.gz$' -e 'org\.example\.korvan2\.' -e '/doc/korvan2/' || true)
    [[ $others == 0 ]] || { cat "$work/contents"; fail "dpkg-deb -c: files of no one's"; }
    echo "ok: dpkg-deb -c shows the game's files"

    root=$work/root
    dpkg-deb -x "$deb" "$root"
    entry=$root/usr/share/applications/org.example.korvan2.desktop
    grep -qxF "Exec=/usr/$bindir/korvan2 --window --save-dir-xdg" "$entry" &&
        grep -qxF "TryExec=/usr/$bindir/korvan2" "$entry" || { cat "$entry"; fail "the package's menu entry"; }
    # The icon theme's sizes, drawn by rsvg-convert at the build.
    if have rsvg-convert; then
        for size in 16 32 48 64 128 256; do
            png=$root/${icons#./}/${size}x$size/apps/org.example.korvan2.png
            [[ -f $png ]] || fail "no ${size}x$size icon"
            file -b "$png" | grep -q "^PNG image data, $size x $size," ||
                fail "${size}x$size icon: $(file -b "$png")"
        done
        echo "ok: the menu entry's full path, the icons at 16 to 256 pixels"
    fi

    if have lintian; then
        # Nothing at all, the pedantic and informational tags too: the
        # package's overrides name what lintian mistakes, with the reasons.
        # Only where the build says the C library fortifies none of its
        # calls (KORVAN2_UNFORTIFIED, the reason) may lintian say so.
        rc=0
        lintian --pedantic -I "$deb" > "$work/lintian" 2> /dev/null || rc=$?
        said=$work/lintian
        if [[ -n ${KORVAN2_UNFORTIFIED:-} ]]; then
            grep -v '^I: korvan2: hardening-no-fortify-functions ' "$work/lintian" > "$work/lintian-else" || true
            said=$work/lintian-else
        fi
        if ((rc != 0)) || [[ -s $said ]]; then
            cat "$work/lintian"
            fail "lintian --pedantic -I: exit code $rc"
        fi
        if [[ -s $work/lintian ]]; then
            echo "ok: lintian --pedantic -I says only hardening-no-fortify-functions ($KORVAN2_UNFORTIFIED)"
        else
            echo "ok: lintian --pedantic -I says nothing"
        fi
    fi

    # Reproducible: a second package of the same tree, its files installed
    # afresh with new times, is the same bytes; the files carry the last
    # commit's time, or SOURCE_DATE_EPOCH when it is set.
    touch "$build/dist/README.md.gz" "$build/korvan2"
    cpack -G DEB -B "$work/again" --config "$build/CPackConfig.cmake" > "$work/report" 2>&1 ||
        { cat "$work/report"; fail "cpack -G DEB, again"; }
    cmp "$deb" "$work/again/$(basename "$deb")" || fail "two packages of one tree differ"
    stamp() { dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time | awk '{print $4 "T" $5}' | sort -u; }
    if git -C "$source" rev-parse --git-dir > /dev/null 2>&1; then
        last=$(TZ=UTC date -d "@$(git -C "$source" log -1 --format=%ct)" +%FT%T)
        [[ $(TZ=UTC stamp "$deb") == "$last" ]] ||
            fail "the files' times: $(TZ=UTC stamp "$deb" | xargs), not $last of the last commit"
    fi
    SOURCE_DATE_EPOCH=86400 cpack -G DEB -B "$work/epoch" --config "$build/CPackConfig.cmake" \
        > "$work/report" 2>&1 || { cat "$work/report"; fail "cpack -G DEB with SOURCE_DATE_EPOCH"; }
    [[ $(TZ=UTC stamp "$work/epoch/$(basename "$deb")") == 1970-01-02T00:00:00 ]] ||
        fail "the files' times do not follow SOURCE_DATE_EPOCH"
    echo "ok: two packages alike to the byte, at the time of the last commit or SOURCE_DATE_EPOCH"
    # Nor does the place of the tree matter: the binary, its debug
    # information (from which the build ID comes) and all, names neither
    # the source nor the build directory.
    if ! grep -qx 'KORVAN2_PREFIX_MAP:BOOL=OFF' "$build/CMakeCache.txt"; then
        ! grep -qaF -e "$source" -e "$build" "$build/korvan2" ||
            fail "the binary names the directory it was built in"
        echo "ok: the binary does not name its source or build directory"
    fi
fi

if ((${#missing[@]} > 0)); then
    echo "SKIP: not installed: ${missing[*]}"
    exit 77
fi

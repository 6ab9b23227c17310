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

desktop=$(realpath "$(dirname "$0")/../../dist/org.example.korvan2.desktop")
metainfo=$build/dist/org.example.korvan2.metainfo.xml

if have mandoc; then quiet "mandoc -T lint korvan2.6" mandoc -T lint "$build/dist/korvan2.6"; fi
if have desktop-file-validate; then
    quiet "desktop-file-validate" desktop-file-validate "$desktop"
fi
if have appstreamcli; then
    # No network here: the screenshots' addresses are not fetched.
    if ! appstreamcli validate --no-net --pedantic "$metainfo" > "$work/report" 2>&1; then
        cat "$work/report"
        fail "appstreamcli validate"
    fi
    echo "ok: appstreamcli validate"
fi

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
    for expected in "-rwxr-xr-x ./usr/$bindir/korvan2" \
        "-rw-r--r-- ./usr/$datadir/smery.dat" "-rw-r--r-- ./usr/$datadir/popisy.dat" \
        "-rw-r--r-- ./usr/$datadir/predmety.dat" "-rw-r--r-- ./usr/$datadir/pouzi.dat" \
        "-rw-r--r-- ./usr/share/man/man6/korvan2.6.gz" \
        "-rw-r--r-- ./usr/share/applications/org.example.korvan2.desktop" \
        "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/org.example.korvan2.svg" \
        "-rw-r--r-- ./usr/share/metainfo/org.example.korvan2.metainfo.xml" \
        "-rw-r--r-- ./usr/share/doc/korvan2/copyright" \
        "-rw-r--r-- ./usr/share/doc/korvan2/changelog.Debian.gz" \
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

    if have lintian; then
        # The package is not meant for Debian's archive: there is no bug
        # asking for it to close.
        lintian --pedantic -I "$deb" > "$work/lintian" 2> /dev/null || true
        cat "$work/lintian"
        if grep -E '^[EW]: ' "$work/lintian" | grep -v ' initial-upload-closes-no-bugs ' |
            grep -q .; then
            fail "lintian reports errors or warnings"
        fi
        echo "ok: lintian"
    fi
fi

if ((${#missing[@]} > 0)); then
    echo "SKIP: not installed: ${missing[*]}"
    exit 77
fi

#!/usr/bin/env bash
# Builds the Debian package from the build tree (as `--target package` does, without building
# again), checks it as a distribution would (contents, dependencies, desktop-file-validate,
# appstreamcli, lintian), then unpacks it into a scratch folder (nothing is installed on the
# system) and starts the unpacked program offscreen with workbooks named on its command line.
#   package_test.sh BUILD_DIR VERSION TEST_DATA_DIR
set -euo pipefail
build="$1"
version="$2"
data="$3"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "-- package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$scratch/out/vizezuv_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$scratch/out")"

# dpkg-shlibdeps found the libraries the program links; the platform plugins are named by hand.
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in qt6-qpa-plugins libqt6widgets6 libqt6svg6 r-mathlib libzip4 libfreexl1 libxml2; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
root="$scratch/root/usr"
id=org.vizezuv.Vizezuv
for file in bin/vizezuv libexec/vizezuv/vizezuv-xls-reader share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man1/vizezuv.1.gz \
  share/doc/vizezuv/copyright share/doc/vizezuv/changelog.gz share/doc/vizezuv/html/help.html \
  share/doc/vizezuv/html/tutorial.html share/doc-base/vizezuv; do
  [ -f "$root/$file" ] || fail "the package lacks /usr/$file"
done
[ -x "$root/libexec/vizezuv/vizezuv-xls-reader" ] || fail "the .xls reader is not executable"
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size} px icon"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "$(file "$icon")"
done

echo "-- desktop-file-validate, appstreamcli, lintian"
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=vizezuv %f' "$root/share/applications/$id.desktop" || fail "the desktop entry's Exec"
grep -q '^MimeType=.*application/vnd.ms-excel;' "$root/share/applications/$id.desktop" || fail "MimeType .xls"
grep -q '^MimeType=.*application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;' \
  "$root/share/applications/$id.desktop" || fail "MimeType .xlsx"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$root/share/metainfo/$id.metainfo.xml" || fail "the release $version"
lintian --fail-on error "$deb" || fail "lintian reports errors"

echo "-- the unpacked program, offscreen, a workbook on its command line"
run() {
  # Its own settings, caches and state, never the user's; a Chinese desktop (the program shows
  # English under any other locale).
  env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
    XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch/runtime" LANG=zh_CN.UTF-8 LANGUAGE= LC_ALL= \
    LC_MESSAGES= timeout 120 "$root/bin/vizezuv" "$@"
}
mkdir -m 700 "$scratch/runtime"
[ "$(run --version)" = "Vizezuv $version" ] || fail "--version: $(run --version)"
# --help speaks the language the windows will: Chinese here, English on any other desktop.
chinese_help="$(run --help)"
grep -Fq '启动时导入的 Excel 工作簿' <<<"$chinese_help" || fail "--help in Chinese: $chinese_help"
english_help="$(env LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch/config" \
  XDG_RUNTIME_DIR="$scratch/runtime" LC_ALL= LANGUAGE= timeout 120 "$root/bin/vizezuv" --help)"
grep -Fq 'Excel workbook (.xls or .xlsx) to import at start' <<<"$english_help" || fail "--help in English: $english_help"

expect() {
  grep -Fxq -- "$1" <<<"$state" || fail "no line: $1"
}
# The same sheet saved by gnumeric as .xlsx and as .xls (read by the packaged vizezuv-xls-reader).
for book in mixed.xlsx mixed.xls; do
  state="$(run --print-state "$data/$book")"
  echo "$state"
  expect "$(printf 'title\tVizezuv V%s' "$version")"
  # The first two columns of the workbook's first sheet, every cell as a pasted line: a date keeps
  # its year, a time its hour, an error value nothing.
  expect "$(printf 'group1\t12.5\t0\t-3\t2024\t\t7\t123456789012345\t2024\t\t-0.0001')"
  expect "$(printf 'group2\t\t\t\t25\t\t\t\t13')"
  # The window recomputed the summaries from the imported values: eight numbers in group 1, two in group 2.
  expect "$(printf 'caption\tText4(2)\t8')"
  expect "$(printf 'caption\tText4(3)\t19.0000')"
  expect "$(printf 'caption\tText4(5)\t2')"
  grep -q '^notice' <<<"$state" && fail "a message was shown importing $book"
  # The first of the recent files, in the settings folder it was given.
  recent="$(sed -n 's/^recent=\([^,]*\).*/\1/p' "$scratch/config/Vizezuv/Vizezuv.conf")"
  [ "$recent" = "$data/$book" ] || fail "$book not the first recent file: $recent"
done

# A file that is not a workbook, and a workbook that cannot be read: the usual message, and the
# program starts all the same with nothing imported.
cp "$data/README.md" "$scratch/notes.txt"
state="$(run --print-state "$scratch/notes.txt")"
expect "$(printf 'notice\t提示\t请打开Excel文件！')"
expect "$(printf 'group1')"
state="$(run --print-state "$scratch/missing.xlsx")"
grep -q "^notice	提示	.*missing.xlsx" <<<"$state" || fail "no message about missing.xlsx: $state"
expect "$(printf 'group1')"
echo "package test passed"

#!/usr/bin/env bash
# Makes the workbook fixtures once with gnumeric's ssconvert, an independent spreadsheet program:
# a two-sheet workbook with numbers, texts, booleans, errors, formulas, dates and times, an empty
# row and a fourth column, saved as .xls (BIFF8) and .xlsx. The outputs are committed; run again
# only to remake them.
set -euo pipefail
cd "$(dirname "$0")"
src="$(mktemp --suffix=.gnumeric)"
trap 'rm -f "$src"' EXIT
cat > "$src" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
  <gnm:SheetNameIndex>
    <gnm:SheetName>数据</gnm:SheetName>
    <gnm:SheetName>Other</gnm:SheetName>
  </gnm:SheetNameIndex>
  <gnm:Sheets>
    <gnm:Sheet>
      <gnm:Name>数据</gnm:Name>
      <gnm:MaxCol>3</gnm:MaxCol>
      <gnm:MaxRow>9</gnm:MaxRow>
      <gnm:Cells>
        <gnm:Cell Row="0" Col="0" ValueType="40">12.5</gnm:Cell>
        <gnm:Cell Row="0" Col="1" ValueType="60">abc</gnm:Cell>
        <gnm:Cell Row="0" Col="2" ValueType="60">中文</gnm:Cell>
        <gnm:Cell Row="0" Col="3" ValueType="40">99</gnm:Cell>
        <gnm:Cell Row="1" Col="0" ValueType="40">0</gnm:Cell>
        <gnm:Cell Row="1" Col="1" ValueType="20">TRUE</gnm:Cell>
        <gnm:Cell Row="1" Col="2" ValueType="40">3.25</gnm:Cell>
        <gnm:Cell Row="2" Col="0" ValueType="40">-3</gnm:Cell>
        <gnm:Cell Row="2" Col="1">=1/0</gnm:Cell>
        <gnm:Cell Row="3" Col="0" ValueType="40" ValueFormat="yyyy-mm-dd">45296</gnm:Cell>
        <gnm:Cell Row="3" Col="1">=A1*2</gnm:Cell>
        <gnm:Cell Row="3" Col="2">="text"&amp;"formula"</gnm:Cell>
        <gnm:Cell Row="4" Col="1">=NA()</gnm:Cell>
        <gnm:Cell Row="5" Col="0" ValueType="40">7</gnm:Cell>
        <gnm:Cell Row="5" Col="1" ValueType="60">x,y</gnm:Cell>
        <gnm:Cell Row="5" Col="2" ValueType="40">0.00001</gnm:Cell>
        <gnm:Cell Row="6" Col="0" ValueType="40">123456789012345</gnm:Cell>
        <gnm:Cell Row="7" Col="0" ValueType="40" ValueFormat="yyyy-mm-dd hh:mm:ss">45296.5625</gnm:Cell>
        <gnm:Cell Row="7" Col="1" ValueType="40" ValueFormat="hh:mm:ss">0.5625</gnm:Cell>
        <gnm:Cell Row="9" Col="0" ValueType="40">-0.0001</gnm:Cell>
      </gnm:Cells>
    </gnm:Sheet>
    <gnm:Sheet>
      <gnm:Name>Other</gnm:Name>
      <gnm:MaxCol>0</gnm:MaxCol>
      <gnm:MaxRow>0</gnm:MaxRow>
      <gnm:Cells>
        <gnm:Cell Row="0" Col="0" ValueType="40">555</gnm:Cell>
      </gnm:Cells>
    </gnm:Sheet>
  </gnm:Sheets>
</gnm:Workbook>
XML
ssconvert -T Gnumeric_Excel:excel_biff8 "$src" mixed.xls
ssconvert -T Gnumeric_Excel:xlsx2 "$src" mixed.xlsx

exe="$(mktemp)"
trap 'rm -f "$src" "$exe"' EXIT
cc make-shared-strings.c $(pkg-config --cflags --libs xlsxwriter) -o "$exe"
"$exe"
cc make-encrypted-xls.c $(pkg-config --cflags --libs libgsf-1) -o "$exe"
"$exe"
python3 make-zip-bomb.py

# Values marked as people mark them ("3*", "13*") and a header repeated further down ("第1组" in rows
# 1 and 11), as CSV saved by gnumeric: every row must be read alike, whatever its place.
csv="$(mktemp --suffix=.csv)"
trap 'rm -f "$src" "$exe" "$csv"' EXIT
for r in $(seq 1 20); do
  case $r in 3 | 13) a="$r*" ;; *) a="$r" ;; esac
  case $r in 1 | 11) b="第1组" ;; *) b="$r" ;; esac
  echo "$a,$b"
done > "$csv"
ssconvert -T Gnumeric_Excel:xlsx2 "$csv" annotated.xlsx
ssconvert -T Gnumeric_Excel:excel_biff8 "$csv" annotated.xls

#!/usr/bin/env bash
# Makes the workbook fixtures once with gnumeric's ssconvert, an independent spreadsheet program:
# a two-sheet workbook with numbers, texts, booleans, errors, formulas, dates and times, an empty
# row and a fourth column, saved as .xls (BIFF8) and .xlsx; a workbook of formula results of every
# kind, saved as .xls (BIFF8), .xlsx and Excel 95 .xls (BIFF7) in the Chinese code page. The
# outputs are committed; run again only to remake them.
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

# Formula results (dates, texts, booleans, errors, an array formula), boolean and error cells, a
# number format with "mmHg" in quotes (no date) and a row of three small integers.
cat > "$src" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
  <gnm:SheetNameIndex>
    <gnm:SheetName>公式</gnm:SheetName>
  </gnm:SheetNameIndex>
  <gnm:Sheets>
    <gnm:Sheet>
      <gnm:Name>公式</gnm:Name>
      <gnm:MaxCol>2</gnm:MaxCol>
      <gnm:MaxRow>9</gnm:MaxRow>
      <gnm:Styles>
        <gnm:StyleRegion startCol="1" startRow="1" endCol="1" endRow="1"><gnm:Style Format="yyyy-mm-dd"/></gnm:StyleRegion>
        <gnm:StyleRegion startCol="1" startRow="2" endCol="1" endRow="2"><gnm:Style Format="yyyy-mm-dd hh:mm:ss"/></gnm:StyleRegion>
        <gnm:StyleRegion startCol="1" startRow="5" endCol="1" endRow="5"><gnm:Style Format="hh:mm:ss"/></gnm:StyleRegion>
        <gnm:StyleRegion startCol="2" startRow="8" endCol="2" endRow="8"><gnm:Style Format="0.0 &quot;mmHg&quot;"/></gnm:StyleRegion>
      </gnm:Styles>
      <gnm:Cells>
        <gnm:Cell Row="0" Col="0" ValueType="60">中文</gnm:Cell>
        <gnm:Cell Row="0" Col="1">=A1&amp;"组"</gnm:Cell>
        <gnm:Cell Row="0" Col="2" ValueType="20">TRUE</gnm:Cell>
        <gnm:Cell Row="1" Col="0" ValueType="40" ValueFormat="yyyy-mm-dd">45296</gnm:Cell>
        <gnm:Cell Row="1" Col="1">=A2+1</gnm:Cell>
        <gnm:Cell Row="1" Col="2" ValueType="20">FALSE</gnm:Cell>
        <gnm:Cell Row="2" Col="0" ValueType="40" ValueFormat="yyyy-mm-dd hh:mm:ss">45296.5625</gnm:Cell>
        <gnm:Cell Row="2" Col="1">=A3</gnm:Cell>
        <gnm:Cell Row="2" Col="2">=1&lt;2</gnm:Cell>
        <gnm:Cell Row="3" Col="0" ValueType="40">12.5</gnm:Cell>
        <gnm:Cell Row="3" Col="1">=A4*2</gnm:Cell>
        <gnm:Cell Row="3" Col="2">=1&gt;2</gnm:Cell>
        <gnm:Cell Row="4" Col="0" ValueType="50">#N/A</gnm:Cell>
        <gnm:Cell Row="4" Col="1">=1/0</gnm:Cell>
        <gnm:Cell Row="4" Col="2">=NA()</gnm:Cell>
        <gnm:Cell Row="5" Col="0" ValueType="50">#REF!</gnm:Cell>
        <gnm:Cell Row="5" Col="1">=A3-A2</gnm:Cell>
        <gnm:Cell Row="5" Col="2">=SQRT(-1)</gnm:Cell>
        <gnm:Cell Row="6" Col="0" ValueType="50">#NULL!</gnm:Cell>
        <gnm:Cell Row="6" Col="1">="a"+1</gnm:Cell>
        <gnm:Cell Row="6" Col="2">=NOSUCHFUNCTION()</gnm:Cell>
        <gnm:Cell Row="7" Col="0" ValueType="40">3</gnm:Cell>
        <gnm:Cell Row="7" Col="1" Rows="1" Cols="2">=A1&amp;A8</gnm:Cell>
        <gnm:Cell Row="8" Col="0">=""</gnm:Cell>
        <gnm:Cell Row="8" Col="1" ValueType="40" ValueFormat="0 &quot;mmHg&quot;">120</gnm:Cell>
        <gnm:Cell Row="8" Col="2">=B9/2</gnm:Cell>
        <gnm:Cell Row="9" Col="0" ValueType="40">1</gnm:Cell>
        <gnm:Cell Row="9" Col="1" ValueType="40">2</gnm:Cell>
        <gnm:Cell Row="9" Col="2" ValueType="40">3</gnm:Cell>
      </gnm:Cells>
    </gnm:Sheet>
  </gnm:Sheets>
</gnm:Workbook>
XML
ssconvert -T Gnumeric_Excel:excel_biff8 "$src" formulas.xls
ssconvert -T Gnumeric_Excel:xlsx2 "$src" formulas.xlsx
# gnumeric writes BIFF7 in code page 1252: the Chinese texts go in as the 1252 characters whose
# bytes are their GBK encoding, and the CODEPAGE record is then changed to 936 (GBK), as a Chinese
# Excel 95 writes it.
python3 - "$src" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
for chinese in ["中文", "组", "公式"]:
    text = text.replace(chinese, chinese.encode("gbk").decode("cp1252"))
open(path, "w", encoding="utf-8").write(text)
PY
ssconvert -T Gnumeric_Excel:excel_biff7 "$src" formulas_biff7.xls
python3 - <<'PY'
data = open("formulas_biff7.xls", "rb").read()
cp1252 = b"\x42\x00\x02\x00\xe4\x04"  # CODEPAGE 1252
assert data.count(cp1252) == 1
open("formulas_biff7.xls", "wb").write(data.replace(cp1252, b"\x42\x00\x02\x00\xa8\x03"))
PY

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

#!/usr/bin/env bash
# Draws the toolbar's icons and the decorative picture with ImageMagick. The PNG files are
# committed; run this again only to change them. The program's icon is drawn by hand as
# images/vizezuv.svg (the package's PNG icons are rendered from it at build time).
set -euo pipefail
cd "$(dirname "$0")/images"

# Toolbar icons, 24 x 24.
convert -size 24x24 xc:none \
  -fill '#e8e8e8' -stroke '#555555' -draw 'rectangle 3,12 20,21' \
  -fill '#2e8b57' -stroke '#2e8b57' -draw 'rectangle 10,2 13,11' -draw 'polygon 6,9 17,9 11.5,15' \
  import.png
convert -size 24x24 xc:none \
  -fill '#e8e8e8' -stroke '#555555' -draw 'rectangle 3,12 20,21' \
  -fill '#c0392b' -stroke '#c0392b' -draw 'rectangle 10,7 13,15' -draw 'polygon 6,8 17,8 11.5,2' \
  export.png
convert -size 24x24 xc:none \
  -fill '#3b6fb6' -stroke '#1f3f70' -draw 'polygon 2,5 11,7 11,21 2,19' -draw 'polygon 22,5 13,7 13,21 22,19' \
  -stroke '#ffffff' -draw 'line 4,10 9,11' -draw 'line 4,13 9,14' -draw 'line 15,11 20,10' -draw 'line 15,14 20,13' \
  tutorial.png
convert -size 24x24 xc:none \
  -fill '#f0b429' -stroke '#9c6f00' -draw 'circle 12,12 12,2' \
  -fill none -stroke '#ffffff' -strokewidth 2.5 -draw 'bezier 8,9 8,4 16,4 16,9' -draw 'line 16,9 12,13' -draw 'line 12,13 12,15' \
  -fill '#ffffff' -stroke none -draw 'circle 12,18.5 12,17' \
  help.png

# The decorative picture beside the method buttons (157 x 105 pixels): a histogram of a sample
# under its normal curve, with the mean and one SD either side marked.
convert -size 157x105 gradient:'#f7fbff'-'#dce9f7' \
  -fill '#9cc3e6' -stroke '#5b8fc7' \
  -draw 'rectangle 18,78 32,92' -draw 'rectangle 34,62 48,92' -draw 'rectangle 50,38 64,92' \
  -draw 'rectangle 66,22 80,92' -draw 'rectangle 82,28 96,92' -draw 'rectangle 98,46 112,92' \
  -draw 'rectangle 114,68 128,92' -draw 'rectangle 130,82 144,92' \
  -fill none -stroke '#c0392b' -strokewidth 2 \
  -draw 'bezier 8,91 44,91 54,16 80,16' -draw 'bezier 80,16 106,16 116,91 152,91' \
  -stroke '#1f3f70' -strokewidth 1 -draw 'line 6,93 151,93' \
  -stroke '#1f3f70' -strokewidth 1 -draw 'line 80,12 80,93' \
  -stroke '#7f8c8d' -draw 'line 56,40 56,93' -draw 'line 104,40 104,93' \
  picture1.png

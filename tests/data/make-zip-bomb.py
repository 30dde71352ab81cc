#!/usr/bin/env python3
"""Makes zip_bomb.xlsx: the parts of mixed.xlsx with the first worksheet replaced by one that
inflates to 2 GiB (blanks inside the sheet data), stored in about 2 MB. The blanks are deflated
once as a self-contained block and that block is repeated, so making it takes a moment."""
import struct
import zipfile
import zlib

BLOCK = 1 << 20
COPIES = 2048
head = (b'<?xml version="1.0" encoding="UTF-8"?>\n<worksheet xmlns='
        b'"http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
tail = b'</sheetData></worksheet>'

c = zlib.compressobj(9, zlib.DEFLATED, -15)
data = c.compress(head) + c.flush(zlib.Z_FULL_FLUSH)
block = c.compress(b' ' * BLOCK) + c.flush(zlib.Z_FULL_FLUSH)
body = data + block * COPIES + c.compress(tail) + c.flush(zlib.Z_FINISH)
crc = zlib.crc32(head)
one = b' ' * BLOCK
for _ in range(COPIES):
    crc = zlib.crc32(one, crc)
crc = zlib.crc32(tail, crc)
size = len(head) + BLOCK * COPIES + len(tail)

with zipfile.ZipFile('mixed.xlsx') as src:
    parts = [(i.filename, src.read(i.filename)) for i in src.infolist()]

sheet = 'xl/worksheets/sheet1.xml'
out = bytearray()
central = bytearray()
for name, content in parts:
    n = name.encode()
    if name == sheet:
        method, payload, c32, usize = 8, body, crc & 0xFFFFFFFF, size
    else:
        method, payload, c32, usize = 0, content, zlib.crc32(content) & 0xFFFFFFFF, len(content)
    offset = len(out)
    out += struct.pack('<IHHHHHIIIHH', 0x04034B50, 20, 0, method, 0, 0, c32, len(payload), usize, len(n), 0) + n + payload
    central += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014B50, 20, 20, 0, method, 0, 0, c32, len(payload), usize,
                           len(n), 0, 0, 0, 0, 0, offset) + n
start = len(out)
out += central + struct.pack('<IHHHHIIH', 0x06054B50, 0, 0, len(parts), len(parts), len(central), start, 0)
open('zip_bomb.xlsx', 'wb').write(out)

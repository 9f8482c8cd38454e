#!/usr/bin/env python3
"""Puts the pictures of docs/images into docs/manual.html again.

The manual is installed as one file, so its pictures travel inside it: every
<img data-file="images/NAME.png" src="..."> gets NAME.png as a data address.
Run after "cmake --build build --target hint-pictures".
"""
import base64
import pathlib
import re
import sys

docs = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "docs")
manual = docs / "manual.html"
text = manual.read_text(encoding="utf-8")


def embed(m):
    data = base64.b64encode((docs / m.group(1)).read_bytes()).decode("ascii")
    return f'data-file="{m.group(1)}" src="data:image/png;base64,{data}"'


new = re.sub(r'data-file="([^"]+)" src="[^"]*"', embed, text)
if new != text:
    manual.write_text(new, encoding="utf-8")

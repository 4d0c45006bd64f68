#!/usr/bin/env python3
"""Stamps the service worker with the site's files and a version made of their contents, so
that an installed game updates itself when the site changes and plays offline once loaded."""
import hashlib
import json
import os
import sys

site = sys.argv[1]
files = []
digest = hashlib.sha256()
for root, _, names in os.walk(site):
    for name in sorted(names):
        path = os.path.join(root, name)
        rel = os.path.relpath(path, site).replace(os.sep, "/")
        if rel in ("sw.js", "sw.template.js") or rel.endswith(".gz") or rel.startswith("."):
            continue
        files.append(rel)
        with open(path, "rb") as f:
            digest.update(rel.encode() + b"\0" + f.read())
files.sort()
template_path = os.path.join(site, "sw.template.js")
if os.path.exists(template_path):
    with open(template_path, encoding="utf-8") as f:
        template = f.read()
    out = template.replace("__VERSION__", digest.hexdigest()[:16]).replace("__FILES__", json.dumps(files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(out)
    os.remove(template_path)

#!/usr/bin/env bash
# Makes what the browser build takes from the build host: the web fonts (the game's three faces
# subset to the characters its texts use) and the sounds (every effect and tune rendered from
# the soundfont by tools/soundcheck, as the desktop renders them, then compressed to Ogg Opus;
# each tune cut to exactly one pass of its loop with the previous pass's tail in its start, so
# that it loops without a gap or a click).
#   scripts/web-assets.sh OUT_DIR SOUNDCHECK_PROGRAM
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
soundcheck=$2
work="$out.work"
rm -rf "$work"
mkdir -p "$out/fonts" "$out/sounds" "$work"

# ---- fonts ----
# Every character of the game's texts: the sources, the conversation file, the clip definitions.
python3 - "$work/chars.txt" <<'PY'
import pathlib, sys
chars = set(chr(c) for c in range(0x20, 0x7F))
chars.update("　、。・「」『』（）！？ー〜…‥：；％＋－×÷＝円")
roots = ["src", "data", "assets/clips"]
for root in roots:
    for p in pathlib.Path(root).rglob("*"):
        if p.suffix in (".cpp", ".hpp", ".txt", ".json") and p.is_file():
            chars.update(c for c in p.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80)
chars = sorted(c for c in chars if c.isprintable() and not (0xD800 <= ord(c) <= 0xDFFF))
pathlib.Path(sys.argv[1]).write_text("".join(chars), encoding="utf-8")
print(f"fonts: {len(chars)} characters", file=sys.stderr)
PY
subset() {
  /usr/bin/python3 -m fontTools.subset "$1" --text-file="$2" --flavor=woff2 --layout-features='*' \
    --no-hinting --desubroutinize --output-file="$3" 2>/dev/null
}
subset /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf "$work/chars.txt" "$out/fonts/body.woff2"
subset /usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf "$work/chars.txt" "$out/fonts/fallback.woff2"
printf ' %%+,-./0123456789:ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz' >"$work/numerals.txt"
subset /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf "$work/numerals.txt" "$out/fonts/numerals.woff2"
# The fonts' licences travel with them.
mkdir -p "$out/fonts/licences"
for pkg in fonts-motoya-l-maruberi fonts-vlgothic fonts-comfortaa; do
  cp "/usr/share/doc/$pkg/copyright" "$out/fonts/licences/$pkg.txt"
done

# ---- sounds ----
"$soundcheck" assets "$work/wav" >"$work/soundcheck.txt" || true
python3 - "$work" "$out/sounds" <<'PY'
import json, pathlib, subprocess, sys, wave
work, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
loops = {}
for line in (work / "soundcheck.txt").read_text().splitlines():
    f = line.split()
    if len(f) > 2 and f[0].startswith("Main") and f[0].endswith("Sound"):
        try:
            loops[f[0]] = float(f[1])
        except ValueError:
            pass
index = {}
for wav in sorted((work / "wav").glob("*.wav")):
    name = wav.stem
    src = wav
    entry = {"file": name + ".ogg", "music": name in loops}
    if name in loops:
        # The second of the two passes: one loop that joins itself seamlessly.
        with wave.open(str(wav)) as w:
            rate, n = w.getframerate(), w.getnframes()
            loop = round(loops[name] * rate)
            w.setpos(min(loop, n))
            frames = w.readframes(loop)
            params = w.getparams()
        src = work / (name + ".loop.wav")
        with wave.open(str(src), "wb") as o:
            o.setparams(params)
            o.writeframes(frames)
        entry["loopEnd"] = loop / rate
    bitrate = "96" if name in loops else "64"
    subprocess.run(["opusenc", "--quiet", "--bitrate", bitrate, str(src), str(out / entry["file"])], check=True)
    index[name] = entry
(out / "index.json").write_text(json.dumps(index, indent=1, sort_keys=True))
print(f"sounds: {len(index)} ({sum(1 for e in index.values() if e['music'])} tunes)", file=sys.stderr)
PY
rm -rf "$work"

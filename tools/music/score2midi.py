#!/usr/bin/env python3
"""Turns one of our text scores (assets/music/*.score) into a Standard MIDI File.

A score names its tempo, meter, length in bars and chord sequence, then its tracks. A track
either plays written notes or accompanies the chords in a style (block, arp, bass, offbeat,
oompah, drums). Every track ends exactly on the loop point, the end of the last bar, so the
player can loop the file without a seam. Usage: score2midi.py SCORE [OUT.mid]

`transpose N` moves the whole tune by N semitones (scores are written in F), `phrase N` gives
the phrase length in bars over which the playing swells and eases (see `breath`). Track
options besides program/vel/gate/volume/pan/reverb: `play=1-8,17-24` (the bars it plays in),
`breathe=0` (exact written velocities), `lead=0` (chords in root position instead of the
inversion nearest the last chord), and for drums a pattern of one or more bars with `fill=DEF`
played as the last bar of every `fillevery` bars (default 8).
"""
import math
import os
import re
import struct
import sys

PPQ = 480
NOTE_BASE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "sus4": (0, 5, 7), "6": (0, 4, 7, 9), "add9": (0, 4, 7, 14),
}


class ScoreError(Exception):
    pass


def parse_beats(text):
    if "/" in text:
        a, b = text.split("/")
        return float(a) / float(b)
    return float(text)


def parse_pitch(text):
    """'f5', 'bb4', 'c#6' or a MIDI number 'n42'."""
    if text.startswith("n"):
        return int(text[1:])
    m = re.fullmatch(r"([a-g])(b|#)?(-?\d)", text)
    if not m:
        raise ScoreError("bad pitch " + text)
    value = NOTE_BASE[m.group(1)] + {"b": -1, "#": 1, None: 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + value


def parse_chord(text):
    m = re.fullmatch(r"([A-G])(b|#)?(maj7|m7|sus4|add9|m|7|6)?", text)
    if not m:
        raise ScoreError("bad chord " + text)
    root = NOTE_BASE[m.group(1).lower()] + {"b": -1, "#": 1, None: 0}[m.group(2)]
    return root % 12, QUALITIES[m.group(3) or ""]


def voicing(chord, octave):
    """Chord tones placed in the octave starting at F of `octave`."""
    root, intervals = chord
    base = 12 * (octave + 1) + 5
    notes = sorted(base + (root + i - 5) % 12 + (12 if i >= 12 else 0) for i in intervals)
    return notes


def expand(tokens, defs):
    out = []
    for t in tokens:
        if t.startswith("*"):
            if t[1:] not in defs:
                raise ScoreError("unknown phrase " + t)
            out.extend(expand(defs[t[1:]], defs))
        else:
            out.append(t)
    return out


class Score:
    def __init__(self, text):
        self.tempo = 120.0
        self.meter = 4
        self.bars = 0
        self.chord_tokens = []
        self.tracks = []
        self.defs = {}
        self.transpose = 0
        self.phrase = 4
        target = None
        for raw in text.splitlines():
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            if raw[0] in " \t":
                if target is None:
                    raise ScoreError("indented line outside a block: " + raw)
                target.extend(line.split())
                continue
            words = line.split()
            head = words[0]
            if head == "tune":
                self.name = words[1]
            elif head == "tempo":
                self.tempo = float(words[1])
            elif head == "meter":
                self.meter = int(words[1])
            elif head == "bars":
                self.bars = int(words[1])
            elif head == "transpose":
                self.transpose = int(words[1])
            elif head == "phrase":
                self.phrase = int(words[1])
            elif head == "chords":
                target = self.chord_tokens
                target.extend(words[1:])
            elif head == "def":
                target = self.defs.setdefault(words[1], [])
                target.extend(words[2:])
            elif head == "track":
                opts = dict(w.split("=", 1) for w in words[2:])
                track = {"name": words[1], "opts": opts, "tokens": []}
                self.tracks.append(track)
                target = track["tokens"]
            else:
                raise ScoreError("unknown line: " + line)
        if self.bars <= 0:
            raise ScoreError("the score needs 'bars'")
        self.loop = self.bars * self.meter * PPQ
        self.chords = self._timeline(self.chord_tokens, lambda t: parse_chord(t), "chords")

    def _timeline(self, tokens, value, what):
        """[(start_tick, length_ticks, value)] from 'X:beats' tokens and '|' bar checks."""
        out, tick = [], 0
        for t in expand(tokens, self.defs):
            if t == "|":
                if tick % (self.meter * PPQ):
                    raise ScoreError("%s: bar line at beat %g, inside a bar" % (what, tick / PPQ))
                continue
            name, _, dur = t.partition(":")
            length = round(parse_beats(dur or "1") * PPQ)
            out.append((tick, length, value(name)))
            tick += length
        if tick != self.loop:
            raise ScoreError("%s last %g beats, the loop %g" % (what, tick / PPQ, self.loop / PPQ))
        return out

    def chord_at(self, tick):
        for start, length, chord in self.chords:
            if start <= tick < start + length:
                return chord
        return self.chords[-1][2]


def bar_ranges(text, bars):
    """'1-8,17-24' -> the set of bar numbers (from 1) a track plays in; all bars if empty."""
    if not text:
        return set(range(1, bars + 1))
    out = set()
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out.update(range(int(lo), int(hi or lo) + 1))
    return out


def breath(score, tick, key):
    """How much louder or softer than written a note is played: each phrase swells to its
    middle and eases off, downbeats lean, off-beats lighten, and a small fixed wobble keeps
    repeated notes from sounding machine-made."""
    bar = score.meter * PPQ
    span = score.phrase * bar
    pos = (tick % span) / span
    swell = 10 * math.sin(math.pi * pos) - 4
    beat = tick % bar
    if beat == 0:
        metric = 6
    elif beat % PPQ == 0:
        metric = 2 if (beat // PPQ) % 2 == 0 else 0
    else:
        metric = -5
    wobble = ((tick * 7919 + key * 104729) % 7) - 3
    return round(swell + metric + wobble)


def near_voicing(chord, octave, previous):
    """The inversion of the chord closest to the previous one, so that the inner voices move by
    steps instead of jumping back to root position at every change."""
    base = voicing(chord, octave)
    if not previous:
        return base
    lo = 12 * (octave + 1) + 2
    candidates = []
    for shift in range(-len(base), len(base) + 1):
        tones = list(base)
        if shift > 0:
            for _ in range(shift):
                tones = tones[1:] + [tones[0] + 12]
        elif shift < 0:
            for _ in range(-shift):
                tones = [tones[-1] - 12] + tones[:-1]
        if tones[0] >= lo - 3 and tones[-1] <= lo + 24:
            candidates.append(tones)
    def distance(tones):
        return sum(abs(a - b) for a, b in zip(sorted(tones), sorted(previous))) + abs(len(tones) - len(previous)) * 3
    return min(candidates or [base], key=distance)


def drum_bars(score, tokens, what):
    """A drum pattern of one or more whole bars: [[(offset, key, accent)] per bar]."""
    bar = score.meter * PPQ
    hits, t = [], 0
    for tok in expand(tokens, score.defs):
        if tok == "|":
            continue
        name, _, dur = tok.partition(":")
        length = round(parse_beats(dur or "1") * PPQ)
        if name != "r":
            accent = name.count("^") * 14 - name.count("_") * 14
            for k in name.strip("^_").split("+"):
                hits.append((t, parse_pitch(k if k.startswith("n") else "n" + k), accent))
        t += length
    if t == 0 or t % bar:
        raise ScoreError("%s: drum pattern lasts %g beats, not whole bars" % (what, t / PPQ))
    out = [[] for _ in range(t // bar)]
    for off, key, accent in hits:
        out[off // bar].append((off % bar, key, accent))
    return out


def track_notes(score, track):
    """[(tick, length, key, velocity)] of one track."""
    o = track["opts"]
    vel = int(o.get("vel", 80))
    gate = float(o.get("gate", 0.9))
    octave = int(o.get("octave", 4))
    style = o.get("style", "notes")
    bar = score.meter * PPQ
    plays = bar_ranges(o.get("play", ""), score.bars)
    breathe = o.get("breathe", "1") == "1"
    notes = []

    def add(tick, length, key, v=vel):
        if tick // bar + 1 not in plays:
            return
        if breathe:
            v += breath(score, tick, key)
        notes.append((tick, max(30, int(length * gate)), key + score.transpose, max(1, min(127, v))))

    if style == "notes":
        def pitch_value(name):
            accent = name.count("^") * 14 - name.count("_") * 14
            keys = [parse_pitch(p) for p in name.strip("^_").split("+")] if name.strip("^_") != "r" else []
            return keys, accent
        for tick, length, (keys, accent) in score._timeline(track["tokens"], pitch_value, track["name"]):
            for k in keys:
                add(tick, length, k, vel + accent)
    elif style == "drums":
        pattern = drum_bars(score, track["tokens"], track["name"])
        fill = drum_bars(score, score.defs[o["fill"]], o["fill"]) if "fill" in o else None
        every = int(o.get("fillevery", 8))
        for b in range(score.bars):
            bars_ = fill if fill and (b + 1) % every == 0 else pattern
            for off, key, accent in bars_[b % len(bars_)]:
                add(b * bar + off, PPQ // 4, key - score.transpose, vel + accent + (10 if off == 0 else 0))
    else:
        step = round(parse_beats(o.get("step", "1/2")) * PPQ)
        previous = None
        for start, length, chord in score.chords:
            tones = near_voicing(chord, octave, previous) if o.get("lead", "1") == "1" else voicing(chord, octave)
            previous = tones
            t = start
            while t < start + length:
                seg = min(bar - t % bar, start + length - t)
                if style == "block":
                    for k in tones:
                        add(t, seg, k)
                elif style == "arp":
                    order = tones + [tones[0] + 12] + tones[-1:0:-1]
                    i = 0
                    for s in range(t, t + seg, step):
                        add(s, step * 1.6, order[i % len(order)])
                        i += 1
                elif style == "bass":
                    root = 12 * (octave + 1) + 5 + (chord[0] - 5) % 12
                    if root > 12 * (octave + 1) + 11:
                        root -= 12
                    fifth = root + 7 if root + 7 <= 12 * (octave + 1) + 16 else root - 5
                    for s in range(t, t + seg, PPQ):
                        beat = (s % bar) // PPQ
                        if beat == 0:
                            add(s, PPQ * 1.0, root, vel + 8)
                        elif beat == 2 and score.meter == 4:
                            add(s, PPQ * 1.0, fifth)
                        elif o.get("walk") == "1":
                            add(s, PPQ * 0.5, root if beat % 2 else fifth, vel - 12)
                elif style == "offbeat":
                    for s in range(t, t + seg, PPQ):
                        if s + PPQ // 2 < t + seg:
                            for k in tones:
                                add(s + PPQ // 2, PPQ // 2 * 0.8, k)
                elif style == "oompah":
                    for s in range(t, t + seg, PPQ):
                        beat = (s % bar) // PPQ
                        if beat % 2 == 1:
                            for k in tones:
                                add(s, PPQ * 0.6, k)
                else:
                    raise ScoreError("unknown style " + style)
                t += seg
    for tick, length, key, v in notes:
        if tick + length > score.loop:
            raise ScoreError("%s: a note rings past the loop point" % track["name"])
    return notes


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def chunk(events, loop):
    """A track chunk from (tick, order, bytes) events, ended exactly at `loop`."""
    data, last = bytearray(), 0
    for tick, _, msg in sorted(events, key=lambda e: (e[0], e[1])):
        data += vlq(tick - last) + msg
        last = tick
    data += vlq(loop - last) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def build(score):
    conductor = [
        (0, 0, b"\xff\x51\x03" + struct.pack(">I", round(60_000_000 / score.tempo))[1:]),
        (0, 0, b"\xff\x58\x04" + bytes([score.meter, 2, 24, 8])),
    ]
    chunks = [chunk(conductor, score.loop)]
    melodic = [c for c in range(16) if c != 9]
    for index, track in enumerate(score.tracks):
        o = track["opts"]
        ch = int(o["channel"]) if "channel" in o else (9 if o.get("style") == "drums" else melodic[index])
        events = [(0, 0, b"\xff\x03" + vlq(len(track["name"])) + track["name"].encode())]
        if ch != 9:
            events.append((0, 1, bytes([0xC0 | ch, int(o.get("program", 0))])))
        for cc, key, default in ((7, "volume", 100), (10, "pan", 64), (91, "reverb", 30), (93, "chorus", 0)):
            events.append((0, 1, bytes([0xB0 | ch, cc, int(o.get(key, default))])))
        for tick, length, k, v in track_notes(score, track):
            events.append((tick, 3, bytes([0x90 | ch, k, v])))
            events.append((tick + length, 2, bytes([0x80 | ch, k, 0])))
        chunks.append(chunk(events, score.loop))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ)
    return header + b"".join(chunks)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    src = argv[1]
    out = argv[2] if len(argv) == 3 else os.path.splitext(src)[0] + ".mid"
    try:
        with open(src, encoding="utf-8") as f:
            score = Score(f.read())
        data = build(score)
    except (ScoreError, ValueError, KeyError) as e:
        print("%s: %s" % (src, e), file=sys.stderr)
        return 1
    with open(out, "wb") as f:
        f.write(data)
    seconds = score.loop / PPQ * 60 / score.tempo
    print("%s: %d bars, %.1f s loop" % (out, score.bars, seconds))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

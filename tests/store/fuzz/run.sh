#!/usr/bin/env bash
# Fuzzes the save record reader with libFuzzer (clang, ASan, UBSan).
#   tests/store/fuzz/run.sh [SECONDS]      (default 60; extra libFuzzer flags may follow)
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$root/build/fuzz"
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" "$root/tests/store/fuzz/record_fuzz.cpp" "$root/src/platform/storage/RecordCodec.cpp" \
  -o "$out/record_fuzz"
# Seeds: a small record as a bare value and as a record file.
printf '\xa2\x65money\x19\x01\x2c\x68playTime\xfb\x40\x28\x80\x00\x00\x00\x00\x00' >"$out/corpus/value"
seconds="${1:-60}"
shift || true
exec "$out/record_fuzz" -max_total_time="$seconds" -max_len=65536 "$@" "$out/corpus"

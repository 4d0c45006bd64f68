#!/usr/bin/env bash
# Fuzzes the web view's page loader and container with libFuzzer (clang, ASan, UBSan).
#   tests/web/fuzz/run.sh [SECONDS]      (default 120; extra libFuzzer flags may follow)
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$root/build/fuzz"
mkdir -p "$out/page_corpus"
# shellcheck disable=SC2046 # pkg-config prints several words on purpose
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -DLITEHTML_UTF8 -I"$root/src" -I/usr/include/litehtml $(pkg-config --cflags pangocairo librsvg-2.0 sdl2 SDL2_image) \
  "$root/tests/web/fuzz/page_fuzz.cpp" "$root/src/platform/html/html_page.cpp" "$root/src/platform/html/page_guard.cpp" \
  "$root/src/platform/web.cpp" \
  -llitehtml -lgumbo $(pkg-config --libs pangocairo librsvg-2.0 sdl2 SDL2_image) -o "$out/page_fuzz"
# Seeds: an advert page of our own, with a picture after the 0xff separator.
printf '\x80\x64\x20\x20<html><head><title>t</title><style>.a{border:3px solid #4a2c1a;border-radius:14px}</style></head><body><a class="a" href="/shop/x"><table><tr><td><img src="/img/i.svg" width="80" height="80"></td><td>パン工房 こむぎ亭</td></tr></table></a></body></html>\xff<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><circle r="4"/></svg>' >"$out/page_corpus/advert"
# ... a page of gradients, pictures tiled and decorated text kept as it is written,
printf '\x80\x64\x20\x20<style>p{background:-webkit-linear-gradient(45deg,red,rgba(0,0,0,.5) 20%%,#fff 3px 40px);text-decoration:overline underline}</style><p style="white-space:pre;background-image:linear-gradient(to top left,blue,transparent 50%%);background-size:cover">a  b\tc</p><div style="background:url(/i.svg) repeat-x 3px 50%%;background-size:7px">x</div>\xff<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><circle r="4"/></svg>' >"$out/page_corpus/gradient"
# ... and a page nested past the depth a page may have.
{ printf '\x80\x64\x20\x20<title>t</title>'; for _ in $(seq 300); do printf '<div>'; done; } >"$out/page_corpus/nested"
seconds="${1:-120}"
shift || true
# Fontconfig and friends keep caches for the life of the process: not leaks of ours.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
exec "$out/page_fuzz" -artifact_prefix="$out/" -max_total_time="$seconds" -max_len=300000 -rss_limit_mb=1024 "$@" "$out/page_corpus"

#!/usr/bin/env bash
# Draws the local rewarded ad's promotional clip frame by frame with ImageMagick and encodes it
# with ffmpeg as VP9 WebM: content/video/RoadgunPromo.webm (5 s, 960x540, 24 fps, no sound).
# Run it again after any change here; the generated file is committed.
#
#   tools/make_ad_video.sh           # writes content/video/RoadgunPromo.webm
#   tools/make_ad_video.sh OUT.webm
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/content/video/RoadgunPromo.webm}"
mkdir -p "$(dirname "$out")"
for tool in convert ffmpeg; do
    command -v $tool >/dev/null || { echo "make_ad_video: $tool is needed (scripts/setup.sh)" >&2; exit 1; }
done
font=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
[ -f "$font" ] || font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

W=960 H=540 FPS=24 SECONDS=5
OUTLINE='#1d1b24'

# The desert world behind everything, drawn once: sky, far rock, sand, the road and its kerb.
convert -size ${W}x330 gradient:'#8fd3ff-#ffe3a3' \
    \( -size ${W}x210 xc:'#e9c27a' \) -append \
    -fill '#b9804a' -stroke "$OUTLINE" -strokewidth 3 \
    -draw "polygon 0,330 0,250 90,200 170,240 260,170 350,230 430,190 540,250 620,210 720,160 820,230 900,200 960,230 960,330" \
    -fill '#d9a05e' -stroke none -draw "polygon 260,170 300,200 280,230 350,230" \
    -fill '#4a4a52' -stroke "$OUTLINE" -strokewidth 3 -draw "rectangle -5,395 965,485" \
    -fill '#9a9aa2' -stroke "$OUTLINE" -strokewidth 2 -draw "rectangle -5,485 965,498" \
    -fill '#fff3c4' -stroke none -draw "circle 820,80 820,38" \
    "$work/back.png"

# The player's car, facing left, drawn once on a transparent sheet.
convert -size 260x120 xc:none -stroke "$OUTLINE" -strokewidth 4 \
    -fill '#e8412c' -draw "roundrectangle 10,40 250,92 18,18" \
    -fill '#e8412c' -draw "polygon 60,42 95,8 180,8 210,42" \
    -fill '#bfe6ff' -draw "polygon 78,40 102,16 140,16 140,40" -draw "polygon 150,16 178,16 198,40 150,40" \
    -fill '#ff8a73' -stroke none -draw "roundrectangle 22,48 238,56 4,4" \
    -fill '#fff3a0' -stroke "$OUTLINE" -strokewidth 3 -draw "roundrectangle 6,52 22,64 3,3" \
    -fill '#2b2b30' -stroke "$OUTLINE" -strokewidth 4 -draw "circle 65,92 65,68" -draw "circle 200,92 200,68" \
    -fill '#b9b9c2' -stroke none -draw "circle 65,92 65,82" -draw "circle 200,92 200,82" \
    "$work/car.png"

frames=$((FPS * SECONDS))
for ((i = 0; i < frames; ++i)); do
    t=$(awk -v i=$i -v f=$FPS 'BEGIN { printf "%.4f", i / f }')
    # Scenery slides right as the car drives left; the car swoops in, then cruises with a bob.
    read -r carx cary title subt coins flame <<<"$(awk -v t="$t" 'BEGIN {
        e = t < 1.2 ? t / 1.2 : 1; e = 1 - (1 - e) ^ 3
        carx = 980 - e * 620; cary = 318 + 3 * sin(t * 18)
        title = t < 1.2 ? 0 : (t < 1.6 ? (t - 1.2) / 0.4 : 1)
        subt = t < 2.0 ? 0 : (t < 2.4 ? (t - 2.0) / 0.4 : 1)
        coins = t < 2.6 ? 0 : t - 2.6
        flame = (int(t * 24) % 2)
        printf "%d %d %.3f %.3f %.3f %d", carx, cary, title, subt, coins, flame }')"
    dash=""
    for ((k = -1; k < 10; ++k)); do
        x=$(awk -v k=$k -v t="$t" 'BEGIN { x = (k * 120 + t * 700) % 1200 - 120; printf "%d", x }')
        dash+=" rectangle $x,436 $((x + 60)),444"
    done
    flamex=$((carx + 250))
    args=(-fill '#f2d04b' -stroke none -draw "$dash")
    args+=(-fill "$([ "$flame" = 1 ] && echo '#ffb347' || echo '#ff6a3d')" -stroke "$OUTLINE" -strokewidth 2
           -draw "polygon $flamex,$((cary + 70)) $((flamex + 50 + flame * 20)),$((cary + 78)) $flamex,$((cary + 86))")
    args+=("$work/car.png" -geometry "+$carx+$cary" -composite)
    if awk -v v="$coins" 'BEGIN { exit !(v > 0) }'; then
        for c in 0 1 2 3 4; do
            read -r cx cy <<<"$(awk -v c=$c -v v="$coins" 'BEGIN {
                s = v - c * 0.15; if (s < 0) s = 0
                cx = 600 + c * 58; cy = 360 - 64 * (1 - (1 - (s > 0.6 ? 0.6 : s) / 0.6) ^ 2) - 5 * sin(v * 6 + c)
                printf "%d %d", cx, cy }')"
            args+=(-fill '#f2d04b' -stroke "$OUTLINE" -strokewidth 3 -draw "circle $cx,$cy $((cx + 22)),$cy"
                   -fill '#c9a227' -stroke none -draw "circle $cx,$cy $((cx + 11)),$cy")
        done
    fi
    if awk -v v="$title" 'BEGIN { exit !(v > 0) }'; then
        size=$(awk -v v="$title" 'BEGIN { s = v < 1 ? 40 + 90 * v + 20 * sin(v * 3.14159) : 130; printf "%d", s }')
        args+=(-font "$font" -pointsize "$size" -gravity north -stroke "$OUTLINE" -strokewidth 10 -fill "$OUTLINE"
               -annotate +0+40 "ROADGUN" -stroke none -fill '#f2d04b' -annotate +0+40 "ROADGUN" -gravity northwest)
    fi
    if awk -v v="$subt" 'BEGIN { exit !(v > 0) }'; then
        alpha=$(awk -v v="$subt" 'BEGIN { printf "%.2f", v }')
        args+=(-font "$font" -pointsize 38 -gravity north -fill "rgba(29,27,36,$(awk -v a=$alpha 'BEGIN{print a*0.85}'))"
               -stroke none -draw "roundrectangle 140,196 820,256 20,20"
               -fill "rgba(255,255,255,$alpha)" -annotate +0+200 "Watch to the end for your reward" -gravity northwest)
    fi
    convert "$work/back.png" "${args[@]}" "$work/$(printf 'f%04d.png' $i)"
done

ffmpeg -v error -y -framerate $FPS -i "$work/f%04d.png" -c:v libvpx-vp9 -b:v 0 -crf 40 -deadline good -cpu-used 2 -threads 1 \
    -row-mt 0 -pix_fmt yuv420p -an -fflags +bitexact -flags:v +bitexact "$out"
echo "wrote $out ($(du -h "$out" | cut -f1), $(ffprobe -v error -show_entries format=duration -of csv=p=0 "$out") s)"

#!/usr/bin/env bash
# Renders the first run's intro from the game's own sprites (content/sprites, rasterised exactly as
# the game draws them by tools/svg_preview.cpp), composites it frame by frame with ImageMagick,
# mixes its soundtrack from the game's own sounds with sox, and encodes it with ffmpeg:
#   content/video/Intro.webm  VP9 picture with the soundtrack in Opus (14 s, 960x540, 24 fps)
#   content/video/Intro.ogg   the same soundtrack in Vorbis, which the game plays beside the picture
# The story: the red hatchback rolls onto the desert highway, its gunner catches a raider and blows
# it up, coins fly, the title comes up and the car speeds off. From the first second a skip mark
# shows at the top right (a tap then skips). Run it again after changing the art or this script;
# the generated files are committed.
#
#   tools/make_intro_video.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
sprites="$root/content/sprites"
out="$root/content/video"
mkdir -p "$out"
for tool in convert ffmpeg sox g++ pkg-config; do
    command -v $tool >/dev/null || { echo "make_intro_video: $tool is needed (scripts/setup.sh)" >&2; exit 1; }
done
font=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
[ -f "$font" ] || font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

W=960 H=540 FPS=24 LENGTH=14
OUTLINE='#1d1b24'
frames=$((FPS * LENGTH))

# ---- the art, at half the reference resolution (50 px a world unit) ---------------------------
g++ -std=c++20 -O2 "$root/tools/svg_preview.cpp" -o "$work/svg_preview" $(pkg-config --cflags --libs sdl2 SDL2_image)
art=(world/desert/sky world/desert/far world/desert/near world/desert/land world/desert/road world/desert/verge
     cars/car1_hatchback/body cars/car1_hatchback/wheel_front cars/car1_hatchback/wheel_rear cars/car1_hatchback/nitro
     gunner/body gunner/head gunner/arm gunner/gun0_pistol gunner/muzzle_flash gunner/tracer
     enemies/car/body enemies/car/wheel_front enemies/car/wheel_rear enemies/car/wreck
     fx/explosion1 fx/explosion2 fx/explosion3 fx/explosion4 fx/explosion5 fx/explosion6 fx/smoke hud/coin)
mkdir -p "$work/art"
(cd "$sprites" && "$work/svg_preview" -s 0.5 "$work/art" $(printf '%s.svg ' "${art[@]}") >/dev/null)
a() { echo "$work/art/${1//\//_}.svg.png"; }

# The backdrop layers, each repeated so a scroll never shows an edge (centres as the level frames them).
# Share of the road's scroll and centre height (px from the top) of each layer.
declare -A speed=([far]=0.06 [near]=0.25 [land]=0.55 [road]=1 [verge]=1)
declare -A centre=([far]=150 [near]=220 [land]=315 [road]=397 [verge]=485)
declare -A top
for layer in far near land road verge; do
    convert "$(a world/desert/$layer)" "$(a world/desert/$layer)" +append "$work/$layer-2x.png"
    top[$layer]=$((${centre[$layer]} - $(identify -format '%h' "$work/$layer-2x.png") / 2))
done

# The player's car with its gunner, drawn once: body, wheels, and the gunner standing on the roof,
# each part placed by the attach points of content/sprites/README.md at half scale (his feet on the
# body's point (236,17), head on the neck, arm on the shoulder, pistol in the hand).
convert -size 200x140 xc:none \
    "$(a gunner/body)" -geometry +124+38 -composite \
    "$(a gunner/head)" -geometry +129+19 -composite \
    "$(a gunner/gun0_pistol)" -geometry +110+40 -composite \
    "$(a gunner/arm)" -geometry +117+39 -composite \
    "$(a cars/car1_hatchback/body)" -geometry +20+68 -composite \
    "$(a cars/car1_hatchback/wheel_front)" -geometry +42+105 -composite \
    "$(a cars/car1_hatchback/wheel_rear)" -geometry +132+105 -composite "$work/player.png"
convert -size 180x80 xc:none "$(a enemies/car/body)" -geometry +10+5 -composite \
    "$(a enemies/car/wheel_front)" -geometry +31+43 -composite \
    "$(a enemies/car/wheel_rear)" -geometry +123+43 -composite "$work/enemy.png"
convert -size 180x80 xc:none "$(a enemies/car/wreck)" -geometry +10+5 -composite "$work/wreck.png"

# ---- the frames -----------------------------------------------------------------------------
# Everything moves by formulas of the time t (seconds): the road scrolls at 300 px/s, the far
# layers slower; the shooting runs from 3.6 s to 7 s, one shot every 0.4 s.
for ((i = 0; i < frames; ++i)); do
    read -r t px py ex ey wrecked boom shot coins title skip fx fy nitro <<<"$(awk -v i=$i -v f=$FPS 'BEGIN {
        t = i / f
        e = t < 1.6 ? t / 1.6 : 1; e = 1 - (1 - e) ^ 3
        px = 980 - e * 380; py = 270 + 2 * sin(t * 16)
        if (t > 10.4) { d = t - 10.4; px -= d * d * 260 }
        # The raider comes up from the left, is caught, and falls behind once wrecked.
        ee = t < 2.4 ? 0 : (t < 3.6 ? (t - 2.4) / 1.2 : 1); ee = 1 - (1 - ee) ^ 2
        ex = -200 + ee * 330; ey = 324 + 2 * sin(t * 19 + 1)
        wrecked = t >= 7.0 ? 1 : 0
        if (wrecked) { d = t - 7.0; ex += d * 300; ey = 330 }
        boom = t >= 7.0 && t < 7.72 ? int((t - 7.0) / 0.12) + 1 : 0
        shot = t >= 3.6 && t < 7.0 && (t - 3.6) % 0.4 < 0.16 ? 1 : 0
        coins = t >= 7.6 && t < 10.6 ? t - 7.6 : 0
        title = t < 9.6 ? 0 : (t < 10.1 ? (t - 9.6) / 0.5 : 1)
        skip = t >= 1 ? (t < 1.4 ? (t - 1) / 0.4 : 1) : 0
        printf "%.4f %d %d %d %d %d %d %d %.3f %.3f %.2f %d %d %d", t, px, py, ex, ey, wrecked, boom, shot, coins, \
            title, skip, px + 111, py + 43, (t > 10.4 ? 1 : 0) }')"
    args=()
    for layer in far near land road verge; do
        x=$(awk -v t="$t" -v k=${speed[$layer]} 'BEGIN { x = (t * 300 * k) % 960; printf "%d", x - 960 }')
        args+=("$work/$layer-2x.png" -geometry "+$x+${top[$layer]}" -composite)
    done
    if [ "$wrecked" = 1 ]; then args+=("$work/wreck.png" -geometry "+$ex+$ey" -composite)
    else args+=("$work/enemy.png" -geometry "+$ex+$ey" -composite); fi
    if [ "$shot" = 1 ]; then
        # A tracer on its way from the pistol to the raider, and the muzzle flash.
        args+=(-stroke '#fff2b0' -strokewidth 3 -draw "line $((fx - 40)),$fy $((ex + 150)),$((ey + 30))"
               "$(a gunner/muzzle_flash)" -geometry "+$((fx - 29))+$((fy - 10))" -composite)
    fi
    if [ "$nitro" = 1 ]; then args+=("$(a cars/car1_hatchback/nitro)" -geometry "+$((px + 196))+$((py + 102))" -composite); fi
    args+=("$work/player.png" -geometry "+$px+$py" -composite)
    if [ "$boom" -gt 0 ]; then args+=("$(a fx/explosion$boom)" -geometry "+$((ex + 40))+$((ey - 30))" -composite); fi
    if [ "$wrecked" = 1 ] && [ "$boom" = 0 ]; then args+=("$(a fx/smoke)" -geometry "+$((ex + 70))+$((ey - 30))" -composite); fi
    if awk -v v="$coins" 'BEGIN { exit !(v > 0) }'; then
        for c in 0 1 2 3 4 5; do
            read -r cx cy <<<"$(awk -v c=$c -v v="$coins" 'BEGIN {
                s = v - c * 0.12; if (s < 0) s = 0; s = s > 1 ? 1 : s
                cx = 300 + c * 64 + 40 * s; cy = 300 - 180 * s + 160 * s * s - 6 * sin(v * 7 + c)
                printf "%d %d", cx, cy }')"
            args+=("$(a hud/coin)" -geometry "+$cx+$cy" -composite)
        done
    fi
    if awk -v v="$title" 'BEGIN { exit !(v > 0) }'; then
        size=$(awk -v v="$title" 'BEGIN { s = v < 1 ? 40 + 110 * v + 20 * sin(v * 3.14159) : 150; printf "%d", s }')
        args+=(-font "$font" -pointsize "$size" -gravity north -stroke "$OUTLINE" -strokewidth 12 -fill "$OUTLINE"
               -annotate +0+60 "ROADGUN" -stroke none -fill '#f2d04b' -annotate +0+60 "ROADGUN" -gravity northwest)
    fi
    if awk -v v="$skip" 'BEGIN { exit !(v > 0) }'; then
        # The skip mark: two arrowheads and a bar, faded in.
        alpha=$(awk -v v="$skip" 'BEGIN { printf "%.2f", v * 0.85 }')
        args+=(-stroke none -fill "rgba(29,27,36,$alpha)" -draw "roundrectangle 852,20 940,70 18,18"
               -fill "rgba(255,255,255,$alpha)" -draw "polygon 868,30 890,45 868,60" -draw "polygon 890,30 912,45 890,60"
               -draw "rectangle 914,30 922,60")
    fi
    convert "$(a world/desert/sky)" -resize ${W}x${H}! "${args[@]}" "$work/$(printf 'f%04d.png' $i)"
done

# ---- the soundtrack: the menu music under the engine, the shots, the blast and the nitro ------------
snd="$root/content/sounds"
sox -q "$root/content/music/Drive.ogg" -r 48000 -c 2 "$work/music.wav" trim 0 $LENGTH vol 0.45 fade t 0.5 $LENGTH 1.5
sox -q "$snd/Idle.wav" -r 48000 -c 2 "$work/idle.wav" repeat 60 trim 0 10.6 vol 0.5 fade t 1.2 10.6 0.4
parts=("$work/music.wav" "$work/idle.wav")
n=0
for shot in 3.6 4.0 4.4 4.8 5.2 5.6 6.0 6.4 6.8; do
    sox -q "$snd/Shoot.ogg" -r 48000 -c 2 "$work/shot$n.wav" vol 0.7 pad $shot
    parts+=("$work/shot$n.wav"); n=$((n + 1))
done
sox -q "$snd/Dynamite.ogg" -r 48000 -c 2 "$work/boom.wav" pad 7.0
sox -q "$snd/Nitro.ogg" -r 48000 -c 2 "$work/nitro.wav" pad 10.4
parts+=("$work/boom.wav" "$work/nitro.wav")
sox -q -m "${parts[@]}" "$work/mix.wav" trim 0 $LENGTH norm -1
sox -q "$work/mix.wav" "$work/soundtrack.wav" pad 0 0 trim 0 $LENGTH

ffmpeg -v error -y -i "$work/soundtrack.wav" -c:a libvorbis -q:a 4 -fflags +bitexact "$out/Intro.ogg"
ffmpeg -v error -y -framerate $FPS -i "$work/f%04d.png" -i "$work/soundtrack.wav" \
    -c:v libvpx-vp9 -b:v 0 -crf 38 -deadline good -cpu-used 2 -threads 1 -row-mt 0 -pix_fmt yuv420p \
    -c:a libopus -b:a 96k -shortest -fflags +bitexact -flags:v +bitexact "$out/Intro.webm"
for f in "$out/Intro.webm" "$out/Intro.ogg"; do
    echo "wrote $f ($(du -h "$f" | cut -f1), $(ffprobe -v error -show_entries format=duration -of csv=p=0 "$f") s)"
done

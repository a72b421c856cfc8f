#!/usr/bin/env bash
# Synthesises the game's sound effects and its menu music with SoX and writes them, normalised to
# one loudness, under content/sounds/ and content/music/: OGG Vorbis, except the engine loop, which
# stays WAV because a lossy encoder's edges would click at every turn of the loop. Run it again after any
# change here; the generated files are committed.
#
#   tools/make_sounds.sh            # writes into the repository's content/
#   tools/make_sounds.sh OUTDIR     # writes OUTDIR/sounds and OUTDIR/music instead
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/content}"
mkdir -p "$out/sounds" "$out/music"
command -v sox >/dev/null || { echo "make_sounds: SoX is needed (apt-get install sox libsox-fmt-all)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

R=44100                      # effects
S="sox -V1 -D -R"            # quiet, no dither, fixed noise seed: runs are repeatable
# Work files are 32-bit float, which cannot clip; only the finished OGG is scaled into range.
gen() { local o="$1"; shift; $S -n -r $R -c 1 -e floating-point -b 32 "$o" "$@"; }   # gen OUT.wav synth ...

# Loudness: bring a sound's RMS to the target but never its peak above -2 dBFS (room for the encoder), so short clicks
# and long blasts sit at one level without clipping.
TARGET_RMS=-16
finish() {  # finish IN.wav OUT.ogg
    local stats rms pk gain
    stats="$(sox -V1 "$1" -n stats 2>&1)"
    rms="$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")"
    pk="$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")"
    gain="$(awk -v t=$TARGET_RMS -v r="$rms" -v p="$pk" 'BEGIN { g = t - r; c = -2 - p; if (c < g) g = c; printf "%.2f", g }')"
    local quality=(); [[ "$2" == *.ogg ]] && quality=(-C 4)
    sox -V1 -D -R "$1" "${quality[@]}" -b 16 "$2" gain "$gain"
    echo "  $(basename "$2")  rms ${rms} dB -> gain ${gain} dB"
}

echo "effects:"

# Button: a short bright click.
gen click_tone.wav synth 0.06 sine 1650 fade l 0 0.06 0.058
gen click_tick.wav synth 0.006 whitenoise highpass 2000 fade l 0 0.006 0.006 pad 0 0.054
$S -m click_tone.wav -v 0.6 click_tick.wav button.wav
finish button.wav "$out/sounds/Button.ogg"

# Idle: a seamless engine loop. The tones repeat a whole number of times per second (firing at
# 40 Hz, its harmonic, an 8 Hz lope), so any one second of them loops; the rumble under them is
# noise, so the second kept is cross-faded with the 0.2 s that follows it, which makes its end run
# on into its start. Three seconds are made and the middle kept, away from the filters' start-up.
gen idle_saw.wav synth 3.2 sawtooth 40
gen idle_sq.wav synth 3.2 square 80 vol -9dB
gen idle_noise.wav synth 3.2 brownnoise
$S -m idle_saw.wav idle_sq.wav -v 0.8 idle_noise.wav idle_mix.wav
$S idle_mix.wav idle_long.wav lowpass 420 lowpass 900 tremolo 8 45 overdrive 6 lowpass 1500
$S idle_long.wav idle_body.wav trim 1 1 fade t 0.2
$S idle_long.wav idle_tail.wav trim 2 0.2 fade t 0 0.2 0.2 pad 0 0.8
$S -m idle_body.wav idle_tail.wav idle.wav
finish idle.wav "$out/sounds/Idle.wav"

# Brake: a tyre screech, a high squeal that chatters, over hissing rubber.
gen brake_tone.wav synth 1.4 sine 2450-2150 tremolo 31 55 fade q 0.03 1.4 0.35
gen brake_tone2.wav synth 1.4 sine 3320-2960 tremolo 23 60 fade q 0.05 1.4 0.35 vol -8dB
gen brake_hiss.wav synth 1.4 pinknoise bandpass 2600 1.5k fade q 0.02 1.4 0.4 vol -4dB
$S -m brake_tone.wav brake_tone2.wav brake_hiss.wav brake.wav
finish brake.wav "$out/sounds/Brake.ogg"

# Nitro: a two-second whoosh with a rising turbine whine.
gen nitro_air.wav synth 2 pinknoise highpass 250 lowpass 5000 flanger 0 4 0 70 0.6 sine 50 lin fade q 0.2 2 0.6
gen nitro_roar.wav synth 2 brownnoise lowpass 500 fade q 0.1 2 0.5
gen nitro_whine.wav synth 2 sawtooth 180-520 lowpass 1400 fade q 0.3 2 0.6 vol -14dB
$S -m nitro_air.wav nitro_roar.wav nitro_whine.wav nitro.wav
finish nitro.wav "$out/sounds/Nitro.ogg"

# Explosions share a body: a crack, a falling thump and a rumbling tail.
explosion() {  # explosion OUT.wav LENGTH LOWPASS
    local len="$1.len" ; len=$2
    gen ex_crack.wav synth 0.18 whitenoise highpass 400 fade l 0.001 0.18 0.175
    gen ex_thump.wav synth 0.7 sine 75-28 fade l 0.002 0.7 0.68
    gen ex_rumble.wav synth "$len" brownnoise lowpass "$3" fade l 0.004 "$len" "$(awk -v l="$len" 'BEGIN{print l-0.01}')"
    gen ex_grit.wav synth "$len" whitenoise lowpass 2500 tremolo 17 70 fade l 0.003 "$(awk -v l="$len" 'BEGIN{print l*0.6}')" "$(awk -v l="$len" 'BEGIN{print l*0.6-0.01}')" pad 0 "$(awk -v l="$len" 'BEGIN{print l*0.4}')"
    $S -m -v 0.8 ex_crack.wav -v 1.2 ex_thump.wav ex_rumble.wav -v 0.5 ex_grit.wav ex_mix.wav
    $S ex_mix.wav "$1" overdrive 8 pad 0 0.5 reverb 40 50 60 trim 0 "$len"
}

# Death: a car blowing up, with bits of metal falling after it.
explosion death_body.wav 1.9 1100
gen clang1.wav synth 0.35 sine 1130 fade l 0 0.35 0.34 pad 0.45 0
gen clang2.wav synth 0.3 sine 1780 fade l 0 0.3 0.29 pad 0.8 0
gen clang3.wav synth 0.3 sine 2410 fade l 0 0.3 0.29 pad 1.05 0
$S -m death_body.wav -v 0.25 clang1.wav -v 0.2 clang2.wav -v 0.15 clang3.wav death.wav trim 0 1.9
finish death.wav "$out/sounds/Death.ogg"

# Dynamite: a bigger, deeper blast.
explosion dyn_body.wav 2.4 800
gen dyn_sub.wav synth 1.0 sine 55-22 fade l 0.002 1.0 0.98
$S -m dyn_body.wav -v 0.9 dyn_sub.wav dynamite.wav trim 0 2.4
finish dynamite.wav "$out/sounds/Dynamite.ogg"

# Hit: metal struck, inharmonic partials ringing out at different rates.
gen hit_p1.wav synth 0.55 sine 523 fade l 0 0.55 0.54
gen hit_p2.wav synth 0.45 sine 1187 fade l 0 0.45 0.44 pad 0 0.1
gen hit_p3.wav synth 0.35 sine 1913 fade l 0 0.35 0.34 pad 0 0.2
gen hit_p4.wav synth 0.25 sine 2741 fade l 0 0.25 0.24 pad 0 0.3
gen hit_tr.wav synth 0.03 whitenoise highpass 1500 fade l 0 0.03 0.029 pad 0 0.52
$S -m hit_p1.wav -v 0.8 hit_p2.wav -v 0.6 hit_p3.wav -v 0.4 hit_p4.wav hit_tr.wav hit_mix.wav
$S hit_mix.wav hit.wav overdrive 4 pad 0 0.2 reverb 15 50 30 trim 0 0.6
finish hit.wav "$out/sounds/Hit.ogg"

# Shoot: a gunshot, a hard crack with a short boom in a small space.
gen shot_crack.wav synth 0.3 whitenoise highpass 300 lowpass 7000 fade l 0.0005 0.3 0.295
gen shot_boom.wav synth 0.22 sine 140-45 fade l 0.001 0.22 0.215 pad 0 0.08
$S -m shot_crack.wav -v 1.3 shot_boom.wav shot_mix.wav
$S shot_mix.wav shoot.wav overdrive 12 pad 0 0.2 reverb 20 60 25 trim 0 0.45
finish shoot.wav "$out/sounds/Shoot.ogg"

# Launcher: the pop of a rocket leaving its tube and the hiss of its motor.
gen lau_pop.wav synth 0.25 whitenoise lowpass 1800 fade l 0.001 0.25 0.245 pad 0 0.95
gen lau_thump.wav synth 0.3 sine 95-40 fade l 0.001 0.3 0.29 pad 0 0.9
gen lau_hiss.wav synth 1.1 pinknoise highpass 1200 tremolo 27 35 fade q 0.06 1.1 0.8 pad 0.1 0
gen lau_roar.wav synth 1.1 brownnoise lowpass 900 tremolo 13 30 fade q 0.04 1.1 0.9 pad 0.08 0.02
$S -m -v 1.6 lau_pop.wav -v 1.4 lau_thump.wav -v 3 lau_hiss.wav -v 1.4 lau_roar.wav launcher.wav trim 0 1.2
finish launcher.wav "$out/sounds/Launcher.ogg"

# Throw: an arm's whoosh, swelling and falling.
gen throw.wav synth 0.45 pinknoise bandpass 900 700 phaser 0.8 0.74 3 0.4 2 -t fade q 0.22 0.45 0.23
finish throw.wav "$out/sounds/Throw.ogg"

# ThrowingDynamite: the throw's whoosh over a lit fuse that hisses and sputters.
gen fuse_hiss.wav synth 1.3 whitenoise highpass 3500 tremolo 43 75 fade q 0.04 1.3 0.3
gen fuse_crackle.wav synth 1.3 whitenoise highpass 1500 tremolo 11 95 tremolo 29 90 fade q 0.04 1.3 0.3 vol -3dB
gen fuse_throw.wav synth 0.45 pinknoise bandpass 800 600 fade q 0.2 0.45 0.25 pad 0 0.85
$S -m fuse_hiss.wav fuse_crackle.wav -v 0.9 fuse_throw.wav throwing.wav
finish throwing.wav "$out/sounds/ThrowingDynamite.ogg"

# FlashBang: a sharp bang, then the ears ring.
gen fb_bang.wav synth 0.25 whitenoise highpass 200 fade l 0.0005 0.25 0.245 pad 0 2.25
gen fb_boom.wav synth 0.3 sine 110-40 fade l 0.001 0.3 0.29 pad 0 2.2
gen fb_ring.wav synth 2.5 sine 3520 tremolo 5 15 fade l 0.15 2.5 2.2 vol -9dB
gen fb_ring2.wav synth 2.5 sine 3590 fade l 0.2 2.5 2.1 vol -15dB
$S -m fb_bang.wav fb_boom.wav fb_ring.wav fb_ring2.wav fb_mix.wav
$S fb_mix.wav flashbang.wav overdrive 10
finish flashbang.wav "$out/sounds/FlashBang.ogg"

echo "music:"
# A driving 8-bar loop at 120 bpm in A minor (Am F C G, twice): kick on every beat, snare on two
# and four, off-beat hats, an octave-jumping bass in eighths and a sixteenth arpeggio. Every step
# is a sixteenth, exactly 6000 samples at 48 kHz, so the tracks line up and the loop is seamless.
MR=48000
mgen() { local o="$1"; shift; $S -n -r $MR -c 1 -e floating-point -b 32 "$o" "$@"; }
STEP=6000s

mgen rest1.wav trim 0 $STEP
mgen kick.wav synth 0.3 sine 130-42 fade l 0.002 0.3 0.29 overdrive 6 pad 0 0.2
mgen snare.wav synth 0.22 whitenoise highpass 900 lowpass 7500 fade l 0.001 0.22 0.215 pad 0 0.28
mgen snare_body.wav synth 0.12 sine 190-160 fade l 0.001 0.12 0.115 pad 0 0.38
$S -m snare.wav -v 0.9 snare_body.wav snare_hit.wav
mgen hat.wav synth 0.05 whitenoise highpass 7500 fade l 0.001 0.05 0.048 pad 0 0.075
for f in kick snare_hit hat; do $S $f.wav ${f}_s.wav trim 0 "$([ $f = hat ] && echo $STEP || echo 24000s)"; done
$S rest1.wav rest1.wav rest1.wav rest1.wav rest4.wav
$S rest1.wav rest1.wav rest2.wav

# kick: 32 beats; snare: rest, hit per half bar; hats: rest, hat per eighth.
kick=(); snare=(); hats=()
for _ in $(seq 32); do kick+=(kick_s.wav); done
for _ in $(seq 16); do snare+=(rest4.wav snare_hit_s.wav); done
for _ in $(seq 64); do hats+=(rest1.wav hat_s.wav); done
$S "${kick[@]}" trk_kick.wav
$S "${snare[@]}" trk_snare.wav
$S "${hats[@]}" trk_hats.wav

note() {  # note OUT.wav WAVE FREQ GATE_SECONDS STEP_SAMPLES LOWPASS
    mgen "$1" synth "$4" "$2" "$3" lowpass "$6" fade 0.003 "$4" 0.03 pad 0 "$(awk -v s="$5" -v g="$4" 'BEGIN{print s/48000-g}')"
}
declare -A FREQ=(
    [A1]=55.00 [F1]=43.65 [C2]=65.41 [G1]=49.00 [A2]=110.00 [F2]=87.31 [C3]=130.81 [G2]=98.00
    [G4]=392.00 [A4]=440.00 [B4]=493.88 [C5]=523.25 [D5]=587.33 [E5]=659.26 [F4]=349.23 [G5]=783.99
    [A5]=880.00 [B5]=987.77 [C6]=1046.50 [D6]=1174.66 [E6]=1318.51 [F5]=698.46
)
# The bass: root, root, octave, root, per bar twice.
bass=()
for chord in A F C G A F C G; do
    case $chord in A) lo=A1 hi=A2 ;; F) lo=F1 hi=F2 ;; C) lo=C2 hi=C3 ;; G) lo=G1 hi=G2 ;; esac
    for n in $lo $lo $hi $lo $lo $hi $lo $hi; do
        [ -f "bass_$n.wav" ] || note "bass_$n.wav" sawtooth "${FREQ[$n]}" 0.2 12000 700
        bass+=("bass_$n.wav")
    done
done
$S "${bass[@]}" trk_bass.wav

# The arpeggio: chord tones up and down in sixteenths, an octave higher in the second half.
lead=()
bar=0
for chord in A F C G A F C G; do
    case $chord in
        A) tones=(A4 C5 E5 A5 E5 C5 A4 C5 E5 A5 C6 A5 E5 C5 E5 A5) ;;
        F) tones=(F4 A4 C5 F5 C5 A4 F4 A4 C5 F5 A5 F5 C5 A4 C5 F5) ;;
        C) tones=(C5 E5 G5 C6 G5 E5 C5 E5 G5 C6 E6 C6 G5 E5 G5 C6) ;;
        G) tones=(G4 B4 D5 G5 D5 B4 G4 B4 D5 G5 B5 G5 D5 B4 D5 G5) ;;
    esac
    for n in "${tones[@]}"; do
        f="${FREQ[$n]}"
        [ $bar -ge 4 ] && f="$(awk -v f="$f" 'BEGIN{print f*2}')" && n="${n}x2"
        [ -f "lead_$n.wav" ] || note "lead_$n.wav" square "$f" 0.09 6000 3500
        lead+=("lead_$n.wav")
    done
    bar=$((bar + 1))
done
$S "${lead[@]}" trk_lead.wav

$S -m -v 1.0 trk_kick.wav -v 0.55 trk_snare.wav -v 0.25 trk_hats.wav -v 0.6 trk_bass.wav -v 0.16 trk_lead.wav music_mix.wav
$S music_mix.wav music.wav compand 0.005,0.15 6:-30,-18,-12 -4 -30 0.005 trim 0 768000s
R=$MR finish music.wav "$out/music/Drive.ogg"

echo "done: $(du -ch "$out"/sounds/* "$out"/music/* | tail -1 | cut -f1) in total"

#!/usr/bin/env bash
# Synthesises every clip the game plays (the names in clips.txt) into
# assets/Sounds/, from nothing but sox and espeak-ng. The same input gives the
# same files, so the clips can be kept in the repository and remade at will.
#
#   tools/sounds/generate.sh [output folder]
#
# Clips come out as mono 22050 Hz Ogg Vorbis; a sox without Vorbis gives WAV.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:-$here/../../assets/Sounds}
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in sox espeak-ng; do
    command -v "$tool" >/dev/null || { echo "generate.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sox's pluck wants 44.1 kHz, so everything is made at 44.1 kHz and halved at
# the end. -R keeps noise and the Ogg stream number the same on every run.
SOX=(sox -R -V1)
RATE=44100
if sox -h 2>/dev/null | grep -qw vorbis; then EXT=ogg; else EXT=wav; fi

# gen <file> <effects...>: a new sound from sox's synth.
gen() {
    local file=$1
    shift
    "${SOX[@]}" -r "$RATE" -c 1 -n -b 16 "$file" "$@"
}

# finish <source> <clip> <longest seconds> [loop]: cut, level and encode into
# the output. A loop keeps its exact length; anything else loses the near
# silence at its end and fades out in its last 10 ms.
finish() {
    local src=$1 clip=$2 longest=$3 loop=${4:-}
    local encoding=(-b 16) ending=(reverse silence 1 0.002 0.05% fade t 0.01 reverse)
    [[ $EXT == ogg ]] && encoding=(-C 1)
    [[ -n $loop ]] && ending=()
    "${SOX[@]}" "$src" -r 22050 -c 1 "${encoding[@]}" "$out/$clip.$EXT" \
        trim 0 "$longest" norm -1 "${ending[@]}"
}

# ---------------------------------------------------------------- gunshots
# shot <clip> <length> <noise> <highpass> <lowpass> <thump sweep> <thump length> <drive> <tail effects...>
# A gunshot is a burst of filtered noise (the crack) over a falling sine (the
# body), driven a little and given a room or an echo.
shot() {
    local clip=$1 len=$2 noise=$3 hp=$4 lp=$5 sweep=$6 tlen=$7 drive=$8
    shift 8
    gen "$work/crack.wav" synth "$len" "$noise" highpass "$hp" lowpass "$lp" \
        fade l 0.001 "$len" "$len" gain -6
    gen "$work/body.wav" synth "$tlen" sine "$sweep" fade l 0 "$tlen" "$tlen" gain -6
    "${SOX[@]}" -m "$work/crack.wav" "$work/body.wav" "$work/shot.wav" overdrive "$drive" gain -n -3 pad 0 0.4 "$@"
    finish "$work/shot.wav" "$clip" 0.95
}

gunshot() {
    case $1 in
        1) shot gunshot_1 0.30 whitenoise 150 4500 160-45 0.12 8 reverb 20 ;;                # pistol
        2) shot gunshot_2 0.45 whitenoise 100 3200 130-35 0.18 14 reverb 40 ;;               # revolver
        3) shot gunshot_3 0.16 whitenoise 300 6500 220-70 0.07 6 ;;                          # submachine gun
        4) shot gunshot_4 0.28 whitenoise 200 5500 180-50 0.10 12 echo 0.8 0.5 70 0.25 ;;    # assault rifle
        5) shot gunshot_5 0.55 brownnoise 60 2200 95-32 0.25 18 reverb 50 ;;                 # shotgun
        6) shot gunshot_6 0.35 whitenoise 250 7000 200-40 0.12 16 echo 0.8 0.6 160 0.35 reverb 30 ;;  # sniper rifle
        7) shot gunshot_7 0.13 pinknoise 120 5000 150-50 0.08 10 ;;                          # machine gun
        8) shot gunshot_8 0.18 pinknoise 600 1800 300-120 0.05 2 ;;                          # silenced pistol
        9) # laser blaster: a falling zap instead of powder
            gen "$work/zap.wav" synth 0.32 square 1800-180 fade l 0 0.32 0.3 gain -12
            gen "$work/ring.wav" synth 0.32 sine 2400-600 fade l 0 0.32 0.3 gain -12
            "${SOX[@]}" -m "$work/zap.wav" "$work/ring.wav" "$work/shot.wav" lowpass 6000 echo 0.8 0.4 45 0.3 gain -n -3
            finish "$work/shot.wav" gunshot_9 0.95
            ;;
        10) shot gunshot_10 0.75 brownnoise 30 900 70-22 0.45 24 reverb 70 ;;                # rocket launcher
        *) echo "generate.sh: no gunshot $1" >&2; exit 1 ;;
    esac
}

# ------------------------------------------------------------------ interface
click_btn() {
    gen "$work/tick.wav" synth 0.05 sine 1500-900 fade q 0.002 0.05 0.045 gain -6
    gen "$work/snap.wav" synth 0.012 whitenoise highpass 3000 fade t 0 0.012 0.012 gain -14
    "${SOX[@]}" -m "$work/tick.wav" "$work/snap.wav" "$work/click.wav"
    finish "$work/click.wav" click_btn 0.1
}

# Two rising notes and a sparkle, the way arcade coins have always sounded.
ev_daily_coins() {
    gen "$work/c1.wav" synth 0.09 square 987.77 fade t 0 0.09 0.01 gain -14
    gen "$work/c2.wav" synth 0.5 square 1318.51 fade t 0 0.5 0.48 gain -14
    gen "$work/c3.wav" synth 0.09 sine 1975.53 fade t 0 0.09 0.01 gain -12
    gen "$work/c4.wav" synth 0.4 sine 2637.02 fade t 0 0.4 0.38 gain -12
    "${SOX[@]}" "$work/c1.wav" "$work/c2.wav" "$work/notes.wav"
    "${SOX[@]}" "$work/c3.wav" "$work/c4.wav" "$work/sparkle.wav" pad 0.05
    "${SOX[@]}" -m "$work/notes.wav" "$work/sparkle.wav" "$work/coins.wav" echo 0.8 0.5 90 0.3
    finish "$work/coins.wav" ev_daily_coins 1.5
}

# ---------------------------------------------------------------------- voices
# speak <file> <voice> <pitch 0-99> <words per minute> <text>, with the
# silence espeak-ng leaves at both ends cut off.
speak() {
    local file=$1 voice=$2 pitch=$3 speed=$4 text=$5
    espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$work/raw.wav" "$text"
    "${SOX[@]}" "$work/raw.wav" -r "$RATE" "$file" \
        silence 1 0.01 1% reverse silence 1 0.01 1% reverse
}

# The arcade announcer: a slow deep voice, driven hard and sent down a hall.
announce() {
    local clip=$1 text=$2 speed=$3 longest=$4
    speak "$work/said.wav" en-us+m3 30 "$speed" "$text"
    "${SOX[@]}" "$work/said.wav" "$work/announced.wav" \
        pitch -350 bass +6 treble +2 overdrive 12 gain -n -6 \
        compand 0.01,0.25 -60,-60,-30,-10,0,-4 -4 \
        pad 0 0.4 echo 0.8 0.6 85 0.25 reverb 35 gain -n -1
    finish "$work/announced.wav" "$clip" "$longest"
}

# A hit cry: a short grunt, pitched for each cry so they differ.
cry() {
    local clip=$1 text=$2 voice=$3 pitch=$4 shift=$5
    speak "$work/said.wav" "$voice" "$pitch" 190 "$text"
    "${SOX[@]}" "$work/said.wav" "$work/cried.wav" pitch "$shift" overdrive 10 gain -n -3 pad 0 0.2 reverb 15
    finish "$work/cried.wav" "$clip" 0.8
}

# ----------------------------------------------------------------------- music
# bgm: an 8 s loop, 4 bars at 120 bpm (eighth notes of exactly 11025 samples
# at 44.1 kHz, so the loop closes on a sample). Every note dies inside its own
# slot, so the end joins the start without a click.
SLOT=11025s

# note <file> <type> <semitones from A4> <gain dB>: one eighth-note slot.
note() {
    local file=$1 type=$2 tone=$3 gain=$4
    [[ -f $file ]] && return
    gen "$file" synth "$SLOT" "$type" "%$tone" fade l 0 -0 9000s gain "$gain"
}

# drum <file> <k|s|h>: kick, snare or hi-hat, padded to one slot.
drum() {
    local file=$1 kind=$2
    [[ -f $file ]] && return
    case $kind in
        k) gen "$file" synth 6174s sine 150-42 fade l 0 6174s 6000s pad 0 4851s ;;
        s) gen "$work/sn1.wav" synth 5292s whitenoise highpass 900 lowpass 7000 fade l 0 5292s 5100s gain -4
           gen "$work/sn2.wav" synth 3528s sine 210-160 fade l 0 3528s 3400s gain -8
           "${SOX[@]}" -m "$work/sn1.wav" "$work/sn2.wav" "$file" pad 0 5733s ;;
        h) gen "$file" synth 1544s whitenoise highpass 7000 fade l 0 1544s 1500s gain -12 pad 0 9481s ;;
        *) echo "generate.sh: no drum $kind" >&2; exit 1 ;;
    esac
}

bgm() {
    # A minor, F, C, G: a root and its octave in the bass, a broken chord on top.
    local bass=(-36 -24 -36 -24 -36 -24 -31 -24   -40 -28 -40 -28 -40 -28 -33 -28
                -45 -33 -45 -33 -45 -33 -38 -33   -38 -26 -38 -26 -38 -26 -31 -26)
    local lead=(0 3 7 12 7 3 0 3      -4 0 3 8 3 0 -4 0
                -9 -5 -2 3 -2 -5 -9 -5   -2 2 5 10 5 2 -2 7)
    local beat=(k h s h k k s h   k h s h k h s s   k h s h k k s h   k h s h k s s s)
    local b=() l=() d=() i
    for i in "${!bass[@]}"; do
        note "$work/b${bass[i]}.wav" pluck "${bass[i]}" -4
        b+=("$work/b${bass[i]}.wav")
        note "$work/l${lead[i]}.wav" square "${lead[i]}" -22
        l+=("$work/l${lead[i]}.wav")
        drum "$work/d${beat[i]}.wav" "${beat[i]}"
        d+=("$work/d${beat[i]}.wav")
    done
    "${SOX[@]}" "${b[@]}" "$work/bass.wav"
    "${SOX[@]}" "${l[@]}" "$work/lead.wav" lowpass 3500
    "${SOX[@]}" "${d[@]}" "$work/drums.wav"
    "${SOX[@]}" -m -v 1.0 "$work/bass.wav" -v 0.6 "$work/lead.wav" -v 0.9 "$work/drums.wav" "$work/bgm.wav" gain -n -1
    finish "$work/bgm.wav" bgm 8 loop
}

# ------------------------------------------------------------------------ main
make_clip() {
    case $1 in
        gunshot_*) gunshot "${1#gunshot_}" ;;
        click_btn) click_btn ;;
        ev_daily_coins) ev_daily_coins ;;
        ev_voice_like_a_boss) announce ev_voice_like_a_boss "Like a boss!" 125 1.9 ;;
        ev_nice_job_voice) announce ev_nice_job_voice "Nice job!" 145 0.95 ;;
        ev_headshot) announce ev_headshot "Headshot!" 125 1.9 ;;
        ev_voice_hit_1) cry ev_voice_hit_1 "Ugh!" en-us+m1 40 -200 ;;
        ev_voice_hit_2) cry ev_voice_hit_2 "Argh!" en-us+m7 35 -350 ;;
        ev_voice_hit_3) cry ev_voice_hit_3 "Oof!" en-us+m2 55 -100 ;;
        bgm) bgm ;;
        *) echo "generate.sh: no recipe for clip $1" >&2; exit 1 ;;
    esac
}

clips=()
while read -r name _; do
    [[ -z $name || $name == \#* ]] && continue
    clips+=("$name")
done <"$here/clips.txt"

for clip in "${clips[@]}"; do
    rm -f "$out/$clip.ogg" "$out/$clip.wav"
    make_clip "$clip"
    printf '%-22s %6.2f s\n' "$clip" "$(soxi -D "$out/$clip.$EXT")"
done
echo "$(du -cb "$out"/*."$EXT" | tail -1 | cut -f1) bytes in $out"

#!/usr/bin/env bash
# Writes the game's placeholder sound clips: short mono 16-bit 22050 Hz WAV files made
# with sox synthesis (tones, noise, sweeps, tremolo, fades) and, for the spoken numbers
# and baby voices, espeak-ng. Each clip is named after the sound-service field that
# holds it (data/sounds/Door.wav is the clip of the field Door).
#
# Output: data/sounds/<name>.wav and data/sounds/catalogue.json (name -> file, length in
# seconds measured with soxi, loop flag, and the clip lists in order).
# Noise is generated in sox's repeatable mode, so running the script again writes the
# same files.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/data/sounds"
SR=22050

need=()
command -v sox >/dev/null 2>&1 || need+=(sox)
command -v soxi >/dev/null 2>&1 || need+=(sox)
command -v espeak-ng >/dev/null 2>&1 || need+=(espeak-ng)
if [ ${#need[@]} -gt 0 ]; then
    echo "Installing: ${need[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"

# ---------------------------------------------------------------------------
# Building blocks. Every intermediate file is mono 22050 Hz; -R keeps noise repeatable.

SOX=(sox -R -D)

# gen FILE LENGTH TYPE [FREQ] [EFFECTS...]: synthesise one part. Noise types take no
# frequency. The part starts at half volume so that filters have room before clipping.
gen() {
    local out="$1" len="$2" tone=("$3")
    shift 3
    case "${tone[0]}" in
        *noise) ;;
        *) tone+=("$1"); shift ;;
    esac
    "${SOX[@]}" -n -r $SR -c 1 -b 16 "$TMP/$out.wav" synth "$len" "${tone[@]}" vol 0.5 "$@"
}

# fx IN OUT EFFECTS...: apply effects to a part
fx() {
    local in="$1" out="$2"
    shift 2
    "${SOX[@]}" "$TMP/$in.wav" "$TMP/$out.wav" "$@"
}

# join OUT PARTS...: play the parts one after the other
join() {
    local out="$1" files=()
    shift
    for p in "$@"; do files+=("$TMP/$p.wav"); done
    "${SOX[@]}" "${files[@]}" "$TMP/$out.wav"
}

# mix OUT PARTS...: play the parts together (sox scales each input down)
mix() {
    local out="$1" files=()
    shift
    for p in "$@"; do files+=("$TMP/$p.wav"); done
    "${SOX[@]}" -m "${files[@]}" "$TMP/$out.wav"
}

# sil NAME SECONDS: a silent part
sil() {
    "${SOX[@]}" -n -r $SR -c 1 -b 16 "$TMP/$1.wav" trim 0 "$2"
}

# put PART NAME [PEAK_DB]: write the final clip, peak-normalised (default -3 dBFS)
put() {
    local peak="${3:--3}"
    "${SOX[@]}" "$TMP/$1.wav" -r $SR -c 1 -b 16 -e signed-integer "$OUT/$2.wav" gain -n "$peak"
}

# say NAME PITCH SPEED TEXT [EFFECTS...]: espeak-ng speech, silence trimmed
say() {
    local out="$1" pitch="$2" speed="$3" text="$4"
    shift 4
    espeak-ng -v en -p "$pitch" -s "$speed" -w "$TMP/$out.raw.wav" "$text"
    "${SOX[@]}" "$TMP/$out.raw.wav" -r $SR -c 1 -b 16 "$TMP/$out.wav" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse "$@"
}

# calc EXPR: floating-point arithmetic
calc() {
    awk "BEGIN { print $1 }"
}

# note frequency of a named note (C4 = 261.63 Hz)
hz() {
    case "$1" in
        C4) echo 261.63 ;; D4) echo 293.66 ;; E4) echo 329.63 ;; F4) echo 349.23 ;;
        G4) echo 392.00 ;; A4) echo 440.00 ;; B4) echo 493.88 ;; C5) echo 523.25 ;;
        D5) echo 587.33 ;; E5) echo 659.26 ;; F5) echo 698.46 ;; G5) echo 783.99 ;;
        A5) echo 880.00 ;; B5) echo 987.77 ;; C6) echo 1046.50 ;; G3) echo 196.00 ;;
        A3) echo 220.00 ;; F3) echo 174.61 ;; C3) echo 130.81 ;; E3) echo 164.81 ;;
        *) echo "unknown note $1" >&2; exit 1 ;;
    esac
}

# bell OUT NOTE LENGTH: a struck tone that dies away
bell() {
    local f
    f=$(hz "$2")
    gen "$1.a" "$3" sine "$f" fade 0.005 "$3" "$3"
    gen "$1.b" "$3" sine "$(calc "$f * 2.01")" fade 0.005 "$3" "$(calc "$3 * 0.9")" vol 0.35
    mix "$1" "$1.a" "$1.b"
}

# pluck OUT NOTE LENGTH: a soft plucked note (piano-like)
pluck() {
    gen "$1" "$3" pluck "$(hz "$2")" fade 0.003 "$3" "$(calc "$3 * 0.85")"
}


# ---------------------------------------------------------------------------
# The 40 numbered single clips

clip_TelePhone() {
    gen ring 0.45 sine 440 tremolo 20 90 fade 0.01 0.45 0.03
    gen ring2 0.45 sine 480 tremolo 20 90 fade 0.01 0.45 0.03
    mix ringm ring ring2
    sil gap 0.2
    join out ringm gap ringm
    put out TelePhone
}

clip_printer() {
    gen head 1.2 square 180 tremolo 14 80 lowpass 1200 vol 0.5
    gen paper 1.2 pinknoise tremolo 7 60 bandpass 2500 1200h
    mix out0 head paper
    fx out0 out fade 0.05 1.2 0.15
    put out printer
}

clip_Lamp() {
    gen click 0.02 whitenoise highpass 2000 fade 0 0.02 0.015
    gen thunk 0.05 sine 1800 fade 0 0.05 0.045
    mix c1 click thunk
    sil rest 0.18
    join out c1 rest
    put out Lamp
}

clip_CoffeePour() {
    gen stream 1.2 pinknoise bandpass 900 600h tremolo 9 35 fade 0.08 1.2 0.3
    gen glug 1.2 sine 300-700 tremolo 6 70 lowpass 900 fade 0.08 1.2 0.3 vol 0.4
    mix out stream glug
    put out CoffeePour
}

clip_flush() {
    gen rush 1.5 whitenoise lowpass 2500 fade q 0.25 1.5 0.9
    gen swirl 1.5 sine 500-120 tremolo 8 80 fade q 0.2 1.5 0.8 vol 0.6
    gen gurgle 1.5 brownnoise tremolo 5 70 lowpass 600 fade 0.4 1.5 0.6
    mix out rush swirl gurgle
    put out flush
}

clip_Cabin() {
    gen creak 0.35 sawtooth 260-340 tremolo 35 90 lowpass 1500 fade 0.05 0.35 0.1
    gen knock 0.18 sine 150-90 fade 0 0.18 0.16
    gen knockn 0.18 brownnoise lowpass 400 fade 0 0.18 0.17
    mix k knock knockn
    sil rest 0.12
    join out creak k rest
    put out Cabin
}

clip_Curtain() {
    gen swish 0.7 whitenoise highpass 1500 bandpass 4500 3000h tremolo 14 40 fade h 0.25 0.7 0.35
    gen rings 0.7 sine 2600 tremolo 22 100 fade 0.1 0.7 0.4 vol 0.15
    mix out swish rings
    put out Curtain
}

clip_Door() {
    # creak of the hinge, then the thud of the door closing
    gen creak 0.5 sawtooth 190-330 tremolo 28 90 lowpass 1400 fade 0.05 0.5 0.1
    gen thud 0.3 sine 90-50 fade 0 0.3 0.26
    gen thudn 0.3 brownnoise lowpass 300 fade 0 0.3 0.25
    mix t thud thudn
    join out creak t
    put out Door
}

clip_Drink() {
    gen g1 0.16 sine 350-750 fade 0.01 0.16 0.08
    sil s1 0.12
    gen g2 0.16 sine 330-720 fade 0.01 0.16 0.08
    sil s2 0.12
    gen g3 0.16 sine 340-760 fade 0.01 0.16 0.08
    join out g1 s1 g2 s2 g3
    put out Drink
}

clip_Eat() {
    gen c1 0.09 whitenoise bandpass 2500 1500h tremolo 60 90 fade 0 0.09 0.07
    sil s1 0.08
    gen c2 0.08 whitenoise bandpass 1800 1200h tremolo 55 90 fade 0 0.08 0.06
    sil s2 0.1
    join out c1 s1 c2 s2 c1
    put out Eat
}

clip_VacumeCleaner() {
    gen motor 1.5 sawtooth 110 lowpass 900 vol 0.6
    gen whine 1.5 sine 600-900 vol 0.3
    gen air 1.5 brownnoise
    mix m motor whine air
    fx m out fade 0.3 1.5 0.3
    put out VacumeCleaner
}

clip_Token() {
    gen a 0.08 square "$(hz B5)" vol 0.6
    gen b 0.32 square "$(hz E5)" fade 0 0.32 0.28 vol 0.6
    fx b b2 pitch 500
    join out a b2
    put out Token
}

clip_SelectItem() {
    gen up 0.25 sine 600-1400 fade 0.005 0.25 0.1
    gen sp 0.25 sine 1800-2600 fade 0.05 0.25 0.12 vol 0.3
    mix out up sp
    put out SelectItem
}

clip_paintingSound() {
    gen brush 1.0 pinknoise highpass 1200 tremolo 3 90 fade 0.05 1.0 0.2
    put brush paintingSound
}

clip_TissueOut() {
    gen out 0.35 whitenoise bandpass 5000 3000h fade h 0.08 0.35 0.2
    put out TissueOut
}

clip_TvClicked() {
    gen click 0.03 whitenoise fade 0 0.03 0.02
    gen hiss 0.5 whitenoise lowpass 6000 tremolo 50 20 fade 0.02 0.5 0.2 vol 0.5
    gen hum 0.5 sine 15000 vol 0.2
    mix h hiss hum
    join out click h
    put out TvClicked
}

clip_Horse() {
    # a neigh: a bright voice sweeping up, wobbling, then falling
    gen n1 0.35 sawtooth 450-1000 tremolo 18 60 lowpass 2500 fade 0 0.35 0.015
    gen n2 0.65 sawtooth 1000-300 tremolo 22 80 lowpass 2200 fade 0.015 0.65 0.3
    join n n1 n2
    fx n out fade 0.04 0.99 0.3 overdrive 6
    put out Horse
}

clip_trainHorn() {
    gen a 1.2 sawtooth 311 lowpass 1500
    gen b 1.2 sawtooth 370 lowpass 1500
    gen c 1.2 sawtooth 466 lowpass 1500
    mix m a b c
    fx m out fade 0.08 1.2 0.25
    put out trainHorn
}

clip_Ouch() {
    say o 85 170 "ouch!" pitch 200
    gen fall 0.3 sine 900-300 fade 0 0.3 0.2 vol 0.3
    join out o fall
    put out Ouch
}

clip_Toy() {
    gen s1 0.16 sine 1100-1700 tremolo 30 30 fade 0.01 0.16 0.06
    gen s2 0.2 sine 1700-1100 tremolo 30 30 fade 0.01 0.2 0.08
    sil g 0.06
    join out s1 s2 g s1 s2
    put out Toy
}

clip_ToyFrog() {
    gen r1 0.18 square 140-110 tremolo 28 100 lowpass 1200 fade 0.01 0.18 0.05
    sil g 0.08
    gen r2 0.24 square 170-120 tremolo 26 100 lowpass 1200 fade 0.01 0.24 0.08
    join out r1 g r2
    put out ToyFrog
}

clip_WaterDropSound() {
    gen plop 0.09 sine 500-1500 fade 0 0.09 0.06
    gen ring 0.25 sine 1300 fade 0 0.25 0.24 vol 0.25
    join out plop ring
    put out WaterDropSound
}

clip_BedToys() {
    bell b1 E5 0.25
    bell b2 G5 0.25
    bell b3 C6 0.5
    gen rattle 1.0 whitenoise highpass 4000 tremolo 16 100 fade 0 1.0 0.6 vol 0.2
    join tune b1 b2 b3
    mix out tune rattle
    put out BedToys
}

clip_Celebration() {
    pluck n1 C5 0.15
    pluck n2 E5 0.15
    pluck n3 G5 0.15
    pluck n4 C6 0.75
    join tune n1 n2 n3 n4
    gen cheer 1.2 pinknoise bandpass 1500 1000h tremolo 9 50 fade 0.2 1.2 0.5 vol 0.35
    mix out tune cheer
    put out Celebration
}

clip_LiftDoor() {
    bell ding A5 0.5
    gen slide 0.6 pinknoise bandpass 700 500h fade h 0.2 0.6 0.3 vol 0.6
    join out ding slide
    put out LiftDoor
}

ball() { # ball OUT HIGH LOW: three bounces, each shorter
    gen "$1.1" 0.16 sine "$2-$3" fade 0 0.16 0.12
    sil "$1.g1" 0.18
    gen "$1.2" 0.12 sine "$2-$3" fade 0 0.12 0.09 vol 0.6
    sil "$1.g2" 0.1
    gen "$1.3" 0.09 sine "$2-$3" fade 0 0.09 0.07 vol 0.35
    join "$1" "$1.1" "$1.g1" "$1.2" "$1.g2" "$1.3"
}

clip_Ball1() {
    ball out 220 70
    put out Ball1
}

clip_Ball2() {
    ball out 420 160
    put out Ball2
}

clip_CoconutFalling() {
    gen whistle 0.6 sine 1400-400 fade 0.05 0.6 0.05 vol 0.5
    gen bonk 0.15 sine 260-180 fade 0 0.15 0.12
    gen bonkn 0.15 brownnoise lowpass 700 fade 0 0.15 0.13
    mix b bonk bonkn
    sil rest 0.1
    join out whistle b rest
    put out CoconutFalling
}

clip_SandInBucket() {
    gen sand 0.9 brownnoise highpass 300 tremolo 32 70 fade 0.1 0.9 0.4
    gen grit 0.9 whitenoise bandpass 3000 2000h tremolo 45 90 fade 0.1 0.9 0.4 vol 0.3
    mix out sand grit
    put out SandInBucket
}

clip_SandOutFromBucket() {
    gen pour 0.7 brownnoise highpass 200 tremolo 24 60 fade h 0.3 0.7 0.2
    gen plop 0.2 sine 200-90 fade 0 0.2 0.18
    gen plopn 0.2 brownnoise lowpass 500 fade 0 0.2 0.18
    mix p plop plopn
    join out pour p
    put out SandOutFromBucket
}

clip_BeachCrap() {
    # a crab's claws clicking
    gen c 0.035 whitenoise bandpass 3500 2000h fade 0 0.035 0.03
    sil g1 0.09
    sil g2 0.05
    join out c g1 c g2 c g1 c g2 c g1 c
    put out BeachCrap
}

clip_Octopus() {
    gen b1 0.2 sine 250-600 tremolo 12 50 fade 0.01 0.2 0.08
    gen b2 0.2 sine 300-700 tremolo 12 50 fade 0.01 0.2 0.08
    gen b3 0.3 sine 600-200 tremolo 10 60 fade 0.01 0.3 0.15
    sil g 0.05
    join out b1 g b2 g b3
    put out Octopus
}

clip_Umberallah() {
    gen whoosh 0.35 pinknoise bandpass 1200 800h fade q 0.3 0.35 0.05
    gen pop 0.2 sine 180-120 fade 0 0.2 0.18
    gen popn 0.2 whitenoise lowpass 1200 fade 0 0.2 0.15 vol 0.6
    mix p pop popn
    join out whoosh p
    put out Umberallah
}

clip_EgyptAnimal() {
    # a camel's grunt: a low rough voice with a wobble
    gen g 0.9 sawtooth 120-85 tremolo 24 70 lowpass 900 fade 0.05 0.9 0.3
    gen r 0.9 brownnoise lowpass 400 tremolo 24 80 fade 0.05 0.9 0.3 vol 0.5
    mix m g r
    fx m out overdrive 10
    put out EgyptAnimal
}

clip_CampOpening() {
    # a tent zipper
    gen z 0.8 whitenoise bandpass 2500 1500h tremolo 38 100 fade 0.02 0.8 0.1
    gen t 0.8 square 38 lowpass 800 vol 0.3
    mix out z t
    put out CampOpening
}

clip_AirPump() {
    gen p 0.32 whitenoise highpass 1500 fade h 0.12 0.32 0.18
    sil g 0.12
    join out p g p
    put out AirPump
}

clip_FishingRod() {
    gen whip 0.25 whitenoise bandpass 2000 1500h fade q 0.2 0.25 0.05
    gen reel 0.8 square 2200 tremolo 28 100 lowpass 4000 fade 0 0.8 0.2 vol 0.4
    join out whip reel
    put out FishingRod
}

clip_EggCrack() {
    gen c1 0.04 whitenoise bandpass 3000 2500h fade 0 0.04 0.035
    sil g1 0.07
    gen c2 0.05 whitenoise bandpass 2200 2000h fade 0 0.05 0.045
    sil g2 0.12
    join out c1 g1 c2 g2
    put out EggCrack
}

clip_EggBroken() {
    gen crack 0.08 whitenoise bandpass 2500 2500h fade 0 0.08 0.07
    gen splat 0.35 brownnoise lowpass 800 fade 0 0.35 0.3
    gen drip 0.15 sine 800-300 fade 0 0.15 0.12 vol 0.4
    join out crack splat drip
    put out EggBroken
}

clip_WallBell() {
    bell ding E5 0.55
    bell dong C5 0.85
    join out ding dong
    put out WallBell
}

# ---------------------------------------------------------------------------
# Clip lists

lists() {
    local i=1
    for f in 1200 1600 900; do
        gen t 0.025 sine "$f" fade 0 0.025 0.02
        gen n 0.02 whitenoise highpass 3000 fade 0 0.02 0.015 vol 0.4
        mix c t n
        sil rest 0.18
        join out c rest
        put out "clickSound$i"
        i=$((i + 1))
    done

    i=1
    for n in C5 D5 E5 F5 G5 A5 B5; do
        pluck a "$n" 0.6
        gen b 0.6 sine "$(hz "$n")" fade 0.003 0.6 0.5 vol 0.4
        mix out a b
        put out "PianoClickes$i"
        i=$((i + 1))
    done

    i=1
    for w in one two three four five six seven eight nine ten; do
        say out 60 150 "$w"
        put out "Numbers$i"
        i=$((i + 1))
    done

    local babble=("goo goo" "ba ba ba" "ah boo")
    for i in 1 2 3; do
        say v 99 130 "${babble[$((i - 1))]}" pitch $((500 + i * 100)) tremolo 6 20
        put v "BabySounds$i"
    done

    local laughs=("hee hee hee" "ha ha ha ha" "hi hi hee")
    for i in 1 2 3; do
        say v 99 190 "${laughs[$((i - 1))]}" pitch $((600 + i * 80))
        put v "BabyLaughing$i"
    done

    i=1
    for f in 80 60 100; do
        gen growl 1.2 sawtooth "$f-$((f * 2 / 3))" tremolo 14 60 lowpass 700 fade 0.15 1.2 0.5
        gen breath 1.2 brownnoise lowpass 900 tremolo 9 40 fade 0.15 1.2 0.5
        mix m growl breath
        fx m out overdrive 18 vol 0.5 reverb 30
        put out "DragonsRoar$i"
        i=$((i + 1))
    done
}

# ---------------------------------------------------------------------------
# Background loop and extra effects

extras() {
    # A gentle loop: two bars of a plucked tune over soft chords, 6 s, seamless ends.
    local notes=(C5 E5 G5 E5 F5 A5 G5 E5 D5 F5 E5 C5 D5 E5 C5 G4)
    local parts=() k=0
    for n in "${notes[@]}"; do
        pluck "m$k" "$n" 0.375
        parts+=("m$k")
        k=$((k + 1))
    done
    join tune "${parts[@]}"
    local chords=(C4 F4 G4 C4)
    local cparts=()
    k=0
    for c in "${chords[@]}"; do
        gen "c$k.a" 1.5 sine "$(hz "$c")" fade 0.1 1.5 0.3 vol 0.5
        gen "c$k.b" 1.5 triangle "$(calc "$(hz "$c") * 1.5")" fade 0.1 1.5 0.3 vol 0.3
        mix "c$k" "c$k.a" "c$k.b"
        cparts+=("c$k")
        k=$((k + 1))
    done
    join pad "${cparts[@]}"
    mix music tune pad
    fx music bg fade 0.02 6 0.05
    put bg BgMusic -6

    gen sh 1.5 pinknoise highpass 800 lowpass 9000 tremolo 11 15
    gen dr 1.5 whitenoise highpass 5000 tremolo 23 60 vol 0.4
    mix shm sh dr
    fx shm shower fade 0.02 1.5 0.02
    put shower Shower -6

    gen m1 0.16 brownnoise lowpass 1200 tremolo 30 80 fade 0.02 0.16 0.1
    gen k1 0.05 whitenoise bandpass 2000 1500h fade 0 0.05 0.04 vol 0.5
    mix bite m1 k1
    sil g 0.12
    join out bite g bite g bite
    put out Chewing

    pluck j1 G5 0.12
    pluck j2 C6 0.12
    pluck j3 E5 0.12
    pluck j4 G5 0.12
    pluck j5 C6 0.6
    join jt j1 j2 j3 j4 j5
    gen sparkle 1.1 sine 3000-5000 tremolo 25 100 fade 0.3 1.1 0.5 vol 0.2
    mix out jt sparkle
    put out Celebrate

    gen t 0.03 sine 700-500 fade 0 0.03 0.025
    gen n 0.015 whitenoise highpass 2500 fade 0 0.015 0.01 vol 0.5
    mix c t n
    sil rest 0.2
    join out c rest
    put out Button
}

# ---------------------------------------------------------------------------

SINGLES=(TelePhone printer Lamp CoffeePour flush Cabin Curtain Door Drink Eat VacumeCleaner
    Token SelectItem paintingSound TissueOut TvClicked Horse trainHorn Ouch Toy ToyFrog
    WaterDropSound BedToys Celebration LiftDoor Ball1 Ball2 CoconutFalling SandInBucket
    SandOutFromBucket BeachCrap Octopus Umberallah EgyptAnimal CampOpening AirPump FishingRod
    EggCrack EggBroken WallBell)

seq_names() { # seq_names PREFIX N
    local i
    for ((i = 1; i <= $2; i++)); do echo "$1$i"; done
}

LISTS=(clickSound:3 PianoClickes:7 Numbers:10 BabySounds:3 BabyLaughing:3 DragonsRoar:3)
EXTRAS=(BgMusic Shower Chewing Celebrate Button)
LOOPS=" BgMusic Shower "

rm -f "$OUT"/*.wav
for name in "${SINGLES[@]}"; do
    "clip_$name"
done
lists
extras

ALL=("${SINGLES[@]}")
for l in "${LISTS[@]}"; do
    mapfile -t names < <(seq_names "${l%%:*}" "${l##*:}")
    ALL+=("${names[@]}")
done
ALL+=("${EXTRAS[@]}")

# Check every clip's length and write the catalogue.
fail=0
{
    echo "{"
    echo " \"format\": 1,"
    echo " \"about\": \"Placeholder clips written by tools/make_sounds.sh: mono, 16-bit, $SR Hz. length is in seconds, measured with soxi.\","
    echo " \"sampleRate\": $SR,"
    echo " \"sounds\": {"
    n=${#ALL[@]}
    k=0
    for name in "${ALL[@]}"; do
        k=$((k + 1))
        f="$OUT/$name.wav"
        [ -f "$f" ] || { echo "make_sounds.sh: $name.wav was not written" >&2; fail=1; continue; }
        len=$(soxi -D "$f")
        loop=false
        case "$LOOPS" in *" $name "*) loop=true ;; esac
        max=1.5
        [ "$name" = BgMusic ] && max=8
        if [ "$(awk -v l="$len" -v m="$max" 'BEGIN { print (l < 0.2 || l > m) }')" = 1 ]; then
            echo "make_sounds.sh: $name.wav is $len s long, outside 0.2 to $max s" >&2
            fail=1
        fi
        sep=","
        [ "$k" -eq "$n" ] && sep=""
        printf '  "%s": {"file": "%s.wav", "length": %.3f, "loop": %s}%s\n' \
            "$name" "$name" "$len" "$loop" "$sep"
    done
    echo " },"
    echo " \"lists\": {"
    n=${#LISTS[@]}
    k=0
    for l in "${LISTS[@]}"; do
        k=$((k + 1))
        mapfile -t names < <(seq_names "${l%%:*}" "${l##*:}")
        sep=","
        [ "$k" -eq "$n" ] && sep=""
        printf '  "%s": [%s]%s\n' "${l%%:*}" "$(printf '"%s", ' "${names[@]}" | sed 's/, $//')" "$sep"
    done
    echo " }"
    echo "}"
} >"$TMP/catalogue.json"
[ $fail -eq 0 ] || exit 1
mv "$TMP/catalogue.json" "$OUT/catalogue.json"

total=$(du -cb "$OUT"/*.wav | tail -1 | cut -f1)
echo "wrote ${#ALL[@]} clips to data/sounds ($((total / 1024)) KiB)"

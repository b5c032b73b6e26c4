#!/bin/sh
# Draws the placeholder shown for a record without a picture (320 × 240, one bit per pixel).
set -e
convert -size 320x240 xc:white -fill black -font Liberation-Sans -pointsize 15 -gravity center \
    -annotate +0-30 'Nevybrali jste žádný obrázek.' -annotate +0+30 'Klikněte zde pro vybrání.' \
    -threshold 50% -type bilevel BMP3:"$(dirname "$0")/../src/resources/NSELECT.bmp"

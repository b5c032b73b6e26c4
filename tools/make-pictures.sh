#!/bin/sh
# Draws the program's own pictures: the window icon, the support button of the welcome screen
# (260 × 37) and the picture of the About box (169 × 154).
set -e
out="$(dirname "$0")/../src/resources"
convert -size 64x64 xc:none -fill '#2f5d8a' -draw 'roundrectangle 2,6 61,61 8,8' \
    -fill white -draw 'rectangle 10,16 53,22' -fill '#f4c542' -draw 'rectangle 10,28 53,53' \
    -fill '#2f5d8a' -font Liberation-Sans-Bold -pointsize 22 -gravity center -annotate +0+10 'V' \
    "$out/velmora.png"
convert -size 260x37 xc:none -fill '#ffc439' -stroke '#b4781a' \
    -draw 'roundrectangle 0,0 259,36 12,12' -stroke none -fill '#1e285a' \
    -font Liberation-Sans-Bold -pointsize 15 -gravity center -annotate +0+0 'Podpořte Velmora' \
    "$out/donate.png"
convert -size 169x154 gradient:'#dfe9f3'-'#7ea6cf' -fill '#f4c542' -draw 'circle 120,40 138,40' \
    -fill '#2f5d8a' -draw 'polygon 0,154 60,70 110,130 140,95 169,154' \
    -fill white -font Liberation-Sans-Bold -pointsize 14 -gravity south -annotate +0+8 'Dravenot Velmora' \
    -quality 90 "$out/about.jpg"

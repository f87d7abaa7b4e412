#!/bin/sh
# Takes a picture of a form of widget views (scene: lists, the default, or
# gauges, charts, sliders; see widgetviewsshot.cpp):
#   sh tests/designer/widgetviews-screenshot.sh <build dir> <out.png> [scene]
set -e
build=$(cd "$1" && pwd)
out=$2
scene=${3:-lists}
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "
  QT_QPA_PLATFORM=xcb '$build/bin/designer_widgetviewsshot' 4 '$scene' &
  sleep 3
  import -window root '$out'
  wait"

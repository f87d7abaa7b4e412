#!/bin/sh
# Takes a picture of a form holding the list, page, gif, slider and choice
# views:  sh tests/designer/widgetviews-screenshot.sh <build dir> <out.png>
set -e
build=$(cd "$1" && pwd)
out=$2
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "
  QT_QPA_PLATFORM=xcb '$build/bin/designer_widgetviewsshot' 4 &
  sleep 3
  import -window root '$out'
  wait"

#!/bin/sh
# Takes a picture of the devices dialog listing two fake devices:
#   sh tests/devicelink/devicesdialog-screenshot.sh <build dir> <out.png> [flood|list-focus]
# (flood: also a device answering with markup, whose tooltip shows, and a
# burst of 250 answers; list-focus: the device list holds the focus)
# The program runs in its own network namespace; the picture is taken while
# the scan still runs.
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$2
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "
  QT_QPA_PLATFORM=xcb sh '$here/netns-run.sh' '$build/bin/devicelink_dialogshot' 8 $3 &
  sleep 4
  import -window root '$out'
  wait"

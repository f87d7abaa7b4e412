#!/bin/sh
# Runs a command alone in a new network namespace that has nothing but a
# loopback, holding the subnet 10.77.0.0/24 with routes for broadcast and
# multicast: the program is 10.77.0.1 (the probe's echo comes from there), the
# fake devices take other addresses of the subnet, and 127.0.0.1 and
# 10.77.0.255 are what they are on a real network, not devices. Exits 77
# (skipped) where user and network namespaces are not available.
if [ -z "$HMI_NETNS_INNER" ]; then
  if ! command -v unshare >/dev/null 2>&1 || ! command -v ip >/dev/null 2>&1 ||
     ! unshare -rn true 2>/dev/null; then
    echo "network namespaces are not available here: end-to-end device tests skipped"
    exit 77
  fi
  HMI_NETNS_INNER=1 exec unshare -rn sh "$0" "$@"
fi
set -e
ip link set lo up
ip link set lo multicast on
ip addr add 10.77.0.1/24 brd + dev lo         # on lo the whole /24 is local, so devices can bind there
ip route add default dev lo src 10.77.0.1     # 255.255.255.255 routes, and the echo's sender is 10.77.0.1
ip route add 224.0.0.0/4 dev lo src 10.77.0.1 # 239.1.2.3 over lo
HMI_NETNS=1 exec "$@"

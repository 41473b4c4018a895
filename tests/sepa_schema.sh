#!/usr/bin/env bash
# Fetches the official pain.001.001.03 schema for the SEPA tests into the folder $1: Debian's
# package tryton-modules-account-payment-sepa ships it; the package is downloaded and unpacked
# there, never installed. Nothing is fetched when the schema is there already.
set -euo pipefail
ziel="$1"
mkdir -p "$ziel"
if [ -n "$(find "$ziel" -name pain.001.001.03.xsd -print -quit)" ]; then exit 0; fi
cd "$ziel"
rm -rf paket ./*.deb
# a machine whose package lists are not there yet gets them once
if ! apt-get download tryton-modules-account-payment-sepa; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  apt-get download tryton-modules-account-payment-sepa
fi
dpkg -x tryton-modules-account-payment-sepa_*.deb paket
test -n "$(find paket -name pain.001.001.03.xsd -print -quit)"

#!/bin/sh
# voskara-sim --serve asked for a variable by name as the public TI link
# library gets one from a TI-92 with nobody at its keys: REQ naming
# work\notebook; the ACK and the VAR, whose name the library copies into
# its file's 8-byte name field; ACK and CTS; the ACK and the DATA; ACK; the
# EOT; ACK. The calculator names the variable alone, as a real TI-92 does.
# Every packet is compared byte for byte.
. "$(dirname "$0")/e2e_lib.sh"
sim="$1"
calc="$E2E_DIR/calc"
mkdir -p "$calc"

# work\notebook, a TEXT variable of 5 bytes, 00 01 20 00 E0 (file size 93).
{
  printf '**TI92**\001\000work\000\000\000\000'
  printf '%-40s' 'made for a test'
  printf '\001\000\122\000\000\000notebook\013\000\000\000\135\000\000\000\245\132'
  printf '\000\000\000\000\000\001\040\000\340\001\001'
} >"$calc/work.notebook.92T"
e2e_serve "$sim" --calc "$calc"
exec 3<>"$E2E_DIR/link"

# expect <count> <hex> <what>: the calculator's next bytes, within 5 s.
expect() {
  got=$(timeout 5 dd bs=1 count="$1" <&3 2>/dev/null | od -An -v -tx1 | tr -d ' \n')
  [ "$got" = "$2" ] || e2e_fail "$3: $got, not $2"
}
ack='\011\126\000\000'

printf '\011\242\023\000\000\000\000\000\013\015work\134notebook\230\005' >&3
expect 4 89560000 "the answer to the REQ"
# VAR: size 5, type 0B, a name of 8 bytes, "notebook": it fits the field.
expect 20 89060e00050000000b086e6f7465626f6f6b7903 "the VAR"
printf "$ack" >&3
printf '\011\011\000\000' >&3
expect 4 89560000 "the answer to the CTS"
expect 15 891509000000000000012000e00101 "the DATA"
printf "$ack" >&3
expect 4 89920000 "the EOT"
printf "$ack" >&3
exec 3>&-
echo "PASS"

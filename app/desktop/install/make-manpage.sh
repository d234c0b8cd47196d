#!/bin/sh
# make-manpage.sh BINARY VERSION OUTPUT: writes the manual page rabbitrun(6) from the text of
# `BINARY --help` (usage line, one-line description, option table, closing paragraph), so the
# page always lists the options the binary takes.
set -eu
binary=$1 version=$2 output=$3
help=$("$binary" --help)
printf '%s\n' "$help" | awk -v version="$version" '
function text(line) {
    gsub(/\\/, "\\e", line)
    gsub(/--/, "\\-\\-", line)
    return "\\&" line
}
BEGIN { part = "usage" }
part == "usage" && /^Usage:/ { next }
part == "usage" && /^$/ { part = "about"; next }
part == "about" && /^$/ { part = "options"; next }
part == "about" {
    about = about (about == "" ? "" : " ") $0
    next
}
part == "options" && /^  -/ {
    if (!printed) {
        name = about; sub(/[:.].*$/, "", name)
        print ".TH RABBITRUN 6 \"\" \"rabbitrun " version "\" \"Games\""
        print ".SH NAME"
        print "rabbitrun \\- " name
        print ".SH SYNOPSIS"
        print ".B rabbitrun"
        print "[\\fIoptions\\fR]"
        print ".SH DESCRIPTION"
        print text(about)
        print ".SH OPTIONS"
        printed = 1
    }
    line = $0; sub(/^  /, "", line)
    split(line, cut, /  +/)
    head = cut[1]; rest = substr(line, length(head) + 1); sub(/^ +/, "", rest)
    flag = head; argument = ""
    if (index(head, " ")) { flag = substr(head, 1, index(head, " ") - 1); argument = substr(head, index(head, " ") + 1) }
    gsub(/-/, "\\-", flag)
    print ".TP"
    print (argument == "" ? ".B " flag : ".BI " flag " \" " argument "\"")
    print text(rest)
    next
}
part == "options" && /^   / { line = $0; sub(/^ +/, "", line); print text(line); next }
part == "options" && /^$/ { part = "files"; print ".SH FILES"; next }
part == "files" { print text($0) }
' >"$output"
